// SPDX-License-Identifier: MIT
#pragma once

class QMenuBar;

// The frame's menus as a screen reader meets them, mended where Qt falls short while a reader
// listens: Alt by itself (estilodosmenus.h, altsozinho.h), the reader's focus around the menus
// (focodosmenus.h, focodepassagem.h) and the frame's activation told again at every menu
// (ativacaorepetida.h). Each part's header says why and when it goes; this file goes with the
// last. The menus' names are given on the accessibility bus (barramento/papeldosmenus.h).
//
// Call once for the frame's menu bar, once its menus are made.
void preparaMenusParaLeitor(QMenuBar *barra);
