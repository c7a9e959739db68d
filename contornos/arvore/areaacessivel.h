// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// The frame's workspace and a page window's inner container as a screen reader finds them: not at
// all. Qt presents a QMdiArea as an unnamed layered pane, which Orca announced as "layered pane"
// each time a page took focus, and which other readers meet as an object with nothing to say; a
// page window's inner container is another unnamed object around the picture. The frame's
// accessible children are the open page's window in the workspace's place, the page window's
// parent is the frame, and its one child the page's picture, whose name it bears. It is a pane,
// not a window: a reader names a window before what is in it, and would say the page's title
// twice.
//
// Qt's own view of a subwindow reports it focusable always, and focused whenever anything in it
// has focus: a screen reader would find it beside the picture box as a second, unnamed focused
// object. As a plain widget it reports its own focus policy and focus.
//
// Remove this file and its line in app/acessibilidade.cpp once Qt leaves unnamed containers out
// of the tree or gives them a role that readers pass over in silence.
//
// The accessible object for `objeto`, of class `classe` (the frame: a main window; a page window,
// JanelaDia), or nullptr for the objects it leaves to others; a part of the program's one
// accessibility factory.
QAccessibleInterface *areaAcessivel(const QString &classe, QObject *objeto);
