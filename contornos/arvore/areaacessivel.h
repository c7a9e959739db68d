// SPDX-License-Identifier: MIT
#pragma once

class QMdiArea;
class QWidget;

// The frame's workspace as a screen reader finds it: not at all. Qt presents a QMdiArea as an
// unnamed layered pane, which Orca announced as "layered pane" each time a page took focus, and
// which other readers meet as an object with nothing to say. The frame's accessible children are
// the open page's window in the workspace's place, and the page window's parent is the frame.
//
// Remove this file and its one call in Master once Qt leaves an unnamed workspace out of the tree
// or gives it a role that readers pass over in silence.
//
// Call once for the frame and its workspace. An accessible object Qt already made for the frame
// (Qt 6.8 makes one as soon as the frame is given its title) is replaced.
void tornaAreaAcessivel(QWidget *moldura, QMdiArea *area);
