// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleEvent;

// Each time a menu of the frame opens or closes, Qt tells assistive technology that the frame's
// active state changed, though the frame never stopped being active; its AT-SPI bridge reads the
// state when it sends, finds the frame active, and sends a window:activate and a
// state-changed:active for it at every menu. A screen reader takes each for a window coming to
// the front: at a brisk pace through the menus Orca 43 fell behind the keys by up to a minute.
//
// This lets a window's change of active state through only when the window's state differs from
// the one last told for it, so a reader still hears a window come to the front and go.
//
// Remove this file and its one call in leitornosmenus.cpp once Qt tells of a window's active state
// only when it changes (seen with Qt 6.4 on X11; e2e_anuncio_de_foco without the call shows whether
// it does).
void contaSoAtivacaoNova();

// Whether the event would tell assistive technology of a window's active state again, the same
// as last told; if not, the window's state is remembered as told.
bool ativacaoRepetida(QAccessibleEvent *evento);
