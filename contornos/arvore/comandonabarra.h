// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// A command placed directly on the menu bar ("Hoje") as assistive technology finds it. Qt offers
// a "Press" action on such an item even while it is disabled (still so in Qt 6.8.2), so a reader's
// tool lists a command that does nothing; this item offers its action only while it can be chosen.
//
// Remove this file and its line in app/acessibilidade.cpp once Qt's menu items offer no action
// while they are disabled (QAccessibleMenuItem::actionNames checks that the item is enabled).
//
// The accessible object for `objeto`, or nullptr for the objects it leaves to others; a part of
// the program's one accessibility factory.
QAccessibleInterface *comandoNaBarra(const QString &classe, QObject *objeto);
