// SPDX-License-Identifier: MIT
#pragma once

// What a screen reader is told of the program itself and of its modal About window: Qt describes
// an application by the path of its executable file, and reports no window as modal.
// Call once, before the first window is shown.
void tornaAplicacaoAcessivel();
