// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Places a top-level window so that its frame is centred on its screen's work area. The window
// manager tells the size of its frame only once the window is on the screen, so the window is
// centred once more when that size becomes known, and no later.
void centraNaTela(QWidget *janela);
