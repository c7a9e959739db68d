// SPDX-License-Identifier: MIT
#pragma once

// Makes the program's own accessible objects known to Qt, all through one factory: what a screen
// reader learns of a page, and where Qt's own objects fall short (contornos/arvore/). Call once,
// after the application object is made and before any window is: Qt keeps the first accessible
// object it makes for a widget, and makes some as early as a window's title is set.
void instalaAcessibilidade();
