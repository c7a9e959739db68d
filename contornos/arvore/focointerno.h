// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// Orca's command that reads a window's title (Insert+KP_Enter; Caps Lock+/ in the laptop layout)
// looks for the frame or dialog among the ancestors of the focused object only, never at the
// focused object itself (Orca 43's frameAndDialog). A window that has no control to focus, and
// takes the focus itself so that a reader has an object to start from, has no such ancestor, and
// the command says nothing.
//
// This puts the window's focus on an object inside it: an unnamed area that covers the window
// under everything else in it, draws nothing and passes the window's keys on. The window hands
// its focus to it, and its description too: a reader hears the window's name when it opens, then
// the description as the focused object's, which "where am I" reads again.
//
// Call once the window has its description.
// Remove this file and its one call, in about/sobre.cpp, once Orca reads the title of a window that
// holds the focus itself.
void focaPorDentro(QWidget *janela);
