// SPDX-License-Identifier: MIT
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader learns of a page: the picture box is named "N. Title" and described by
// the whole message, taken from the text the picture was drawn from, with the epigraph's
// reference and cuts in words. The text is read only when assistive technology asks for it.
// A part of the program's one accessibility factory: nullptr for any object but a page's picture.
QAccessibleInterface *paginaAcessivel(const QString &classe, QObject *objeto);
