// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

// The style of the frame's menu bar and menus: the desktop's own, except that while an
// assistive technology listens, a press of Alt by itself neither enters the menu bar nor closes
// an open menu.
//
// Qt's bridge to the accessibility bus on Linux holds every key press and release until the
// screen reader has seen it (or for up to 100 ms), but matches shortcuts at once. The Alt of Alt+G
// then reaches "&Geral" after its menu has opened, and a menu closes on a press of Alt; the Alt
// of Alt+H, seen alone after the command, leaves the menu bar in keyboard mode. The access keys,
// the arrow keys, Return and Escape are untouched. Windows has no such bridge (see the .cpp).
// Qt 6.8.2's bridge still queues the keys (QSpiApplicationAdaptor posts them from the reader's
// answer); remove this, with altsozinho.h, once Qt delivers them in order.
class EstiloDosMenus : public QProxyStyle
{
public:
    explicit EstiloDosMenus(QObject *dono);

    int styleHint(StyleHint dica, const QStyleOption *opcao, const QWidget *widget,
                  QStyleHintReturn *retorno) const override;

    // Whether an assistive technology listens that holds key presses back.
    static bool leitorRetemTeclas();
    // Whether the desktop's own style enters the menu bar with Alt by itself.
    static bool altEntraNaBarra(const QWidget *barra);

    // Where the style learns whether an assistive technology listens; tests set their own.
    // nullptr restores Qt's answer.
    static void defineLeitor(bool (*leitor)());
};
