// SPDX-License-Identifier: MIT
#pragma once

class QWindow;

// Whether a window that Qt has just told minimised still is, once the notices of the change are
// all in. On Wayland a client hears of no minimise but its own: xdg-shell has no minimised state,
// so the compositor's minimise (a shortcut, a taskbar, KWin's decoration) is never told, and Qt
// 6.4 sends the program's own request (the minimise button of the decoration Qt draws) to the
// compositor and takes the window's state straight back to what it was. The notice is all there
// is, and it is sure: the window is on its way out of sight. Everywhere else the window's state
// tells. Qt 6.8.2 still does so (QWaylandXdgSurface::Toplevel::requestWindowStates). Remove it
// once Qt on Wayland keeps the state of a minimise it asked for.
bool continuaMinimizada(const QWindow *janela);
