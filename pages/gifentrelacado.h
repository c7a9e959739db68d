// SPDX-License-Identifier: MIT
#pragma once

// The order in which an interlaced GIF stores the lines of a frame: every eighth line from 0,
// then every eighth from 4, then every fourth from 2, then the odd ones. The page pictures are
// written in it by the generator and read in it by the program.

// Calls porLinha(y) for each line of a frame `altura` lines high, in the order the file stores
// them, and stops at the first call that returns false; returns whether none did.
template <typename PorLinha>
bool paraCadaLinhaGuardada(int altura, bool entrelacada, PorLinha porLinha)
{
    static constexpr int inicio[] = {0, 4, 2, 1};
    static constexpr int passo[] = {8, 8, 4, 2};
    const int passadas = entrelacada ? 4 : 1;
    for (int p = 0; p < passadas; ++p) {
        for (int y = entrelacada ? inicio[p] : 0; y < altura; y += entrelacada ? passo[p] : 1) {
            if (!porLinha(y))
                return false;
        }
    }
    return true;
}
