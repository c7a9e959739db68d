// SPDX-License-Identifier: MIT
#pragma once

// In a Wayland session that also offers X11 (XWayland, which GNOME and Plasma start for X
// programs), the program runs on X11 unless the reader has chosen Qt's platform with
// QT_QPA_PLATFORM. A Wayland client cannot place its windows, so the frame and the About window
// cannot be centred on the screen there, and xdg-shell tells a client nothing of a minimised
// window nor lets it keep the activation on a modal one: under mutter a minimised About window
// leaves the frame blocked and no way back to it. Through XWayland the desktop's own window
// manager places, decorates and activates the windows as it does on X11. Wayland stays the
// fallback where no X server answers. Remove it once Wayland compositors centre a client's
// windows and Qt keeps a modal window's activation on Wayland.
void escolhePlataformaPadrao();
