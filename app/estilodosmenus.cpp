// SPDX-License-Identifier: MIT
#include "app/estilodosmenus.h"

#include <QAccessible>
#include <QApplication>

namespace {
// Only Qt's bridge to AT-SPI, on Linux desktops, holds keys back. On Windows Qt speaks UI
// Automation, which does not, and a reader there reaches the menu bar with Alt as everywhere.
bool leitorRetemTeclas()
{
    return QAccessible::isActive() && QGuiApplication::platformName() != QLatin1String("windows");
}

bool (*leitorAtivo)() = &leitorRetemTeclas;
} // namespace

void EstiloDosMenus::defineLeitor(bool (*leitor)())
{
    leitorAtivo = leitor ? leitor : &leitorRetemTeclas;
}

EstiloDosMenus::EstiloDosMenus(QObject *dono) : QProxyStyle(QApplication::style()->name())
{
    setParent(dono);
}

int EstiloDosMenus::styleHint(StyleHint dica, const QStyleOption *opcao, const QWidget *widget,
                              QStyleHintReturn *retorno) const
{
    if (dica == SH_MenuBar_AltKeyNavigation && leitorAtivo())
        return 0;
    return QProxyStyle::styleHint(dica, opcao, widget, retorno);
}
