// SPDX-License-Identifier: MIT
#pragma once

// A command placed directly on the menu bar ("Hoje") as assistive technology finds it. Qt offers
// a "Press" action on such an item even while it is disabled, so a reader's tool lists a command
// that does nothing; this item offers its action only while it can be chosen.
//
// Remove this file and its one call in Master once Qt's menu items offer no action while they are
// disabled.
//
// Call once, before the menu bar is first shown.
void tornaComandosDaBarraAcessiveis();
