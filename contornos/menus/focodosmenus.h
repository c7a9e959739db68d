// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

// What a screen reader is told of the focus around the frame's menus.
//
// While a menu is open, Qt tells the reader of the frame's own focus too: moving from one menu to
// the next with Right or Left, Qt 6 hides the old menu, opens the new one, and then gives the
// focus back to the widget that had it in the frame (QMenuBarPrivate::setCurrentAction), so the
// reader hears the whole page at every arrow key and never the menu that opened. And when the
// menus close onto the page, Qt does not always tell the reader of it: the object that took focus
// while a menu was open is left unannounced, and the reader stays on the frame.
//
// This keeps the reader's focus on the menus while one is open (focus events of other objects of
// the program are held back then), and once the menus have closed onto the frame, tells the
// reader of the focused object, once, unless Qt just did.
//
// Remove this file and its one call in leitornosmenus.cpp once Qt neither moves the frame's focus
// while a menu is open nor leaves the focus of a window that becomes active again unannounced.
void acompanhaFocoDosMenus(QWidget *janela);
