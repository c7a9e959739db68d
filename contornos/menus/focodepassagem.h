// SPDX-License-Identifier: MIT
#pragma once

// Opening a menu by its key, and closing it again, Qt moves the focus through the menu bar's
// item ("Geral") on its way to the menu's first item, and on its way back to the page. A reader
// is told of the bar's item for a moment that no one hears, as the next focus cuts it off, and
// each such focus is three more events for a screen reader, which asks the program about every
// object it is told of: at brisk menu keys Orca 43 fell behind.
//
// This tells a reader of the menu bar's focus only if it still holds a moment later, as when Alt
// alone enters the menu bar; a focus elsewhere meanwhile takes its place.
//
// Remove this file and its one call in leitornosmenus.cpp once Qt no longer passes the focus
// through the menu bar on its way into and out of a menu (seen with Qt 6.4 on X11;
// e2e_anuncio_de_foco without the call shows whether it does).
void seguraFocoDePassagem();
