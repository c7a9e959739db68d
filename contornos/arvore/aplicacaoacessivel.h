// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader is told of the program itself and of its modal About window: Qt describes
// an application by the path of its executable file, and reports no window as modal (still so in
// Qt 6.8.2).
//
// Remove this file and its line in app/acessibilidade.cpp once Qt describes an application by its
// name and sets the modal state of modal windows.
//
// The accessible object for `objeto`, of class `classe`, or nullptr for the objects it leaves to
// others; a part of the program's one accessibility factory.
QAccessibleInterface *aplicacaoAcessivel(const QString &classe, QObject *objeto);
