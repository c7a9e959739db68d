// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

// Orca names the menu a reader is in ("Arquivo menu", then the item) from the nearest ancestor
// of the focused item whose role is AT-SPI's menu, as GTK reports a menu bar's menus. Qt reports a
// menu bar's drop-down menu as a popup menu, which Orca passes over in silence, and none of Qt's
// accessible roles becomes AT-SPI's menu (the role table of its AT-SPI bridge, still so in Qt
// 6.8.2), so a reader moving through the menus by the arrows heard "Sair", never "Arquivo". The
// drop-down has the menu's name already ("Arquivo"); the guard in front of the bridge answers the
// role calls for it, and for it alone, with the menu role.
//
// Remove this file and its one call in the guard (guardaatspi.cpp) once Qt's bridge reports
// a menu bar's drop-down menus with AT-SPI's menu role.

// Whether assistive technology should take the object for a menu: a menu bar's drop-down menu.
bool eMenuDaBarra(const QAccessibleInterface *objeto);

// Answers an Accessible.GetRole, GetRoleName or GetLocalizedRoleName call on a menu bar's
// drop-down menu with the menu role, and returns true; returns false, having sent nothing, for any
// other call.
bool respondePapelDeMenu(const QDBusMessage &mensagem, const QDBusConnection &conexao);
