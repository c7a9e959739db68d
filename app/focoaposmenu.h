// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// When the frame gets the keyboard back from a menu, Qt tells a screen reader that the frame is
// active, but not again which object inside it has focus, when that object took focus while the
// menu was still open: the reader was left on the frame and never heard the page the menu opened.
// This tells the reader of the focused object again whenever the window takes the keyboard back.
//
// Remove this file and its one call in Master once Qt announces the focused object of a window
// that becomes active again.
void anunciaFocoAoVoltar(QWidget *janela);
