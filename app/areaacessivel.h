// SPDX-License-Identifier: MIT
#pragma once

class QMdiArea;

// The frame's workspace as a screen reader finds it: a plain container of the open page. Qt
// presents a QMdiArea as an unnamed layered pane, which Orca announced as "layered pane" each
// time a page took focus.
//
// Remove this file and its one call in Master once Qt gives a workspace without a name a role
// that readers pass over in silence.
//
// Call once for the frame's workspace.
void tornaAreaAcessivel(QMdiArea *area);
