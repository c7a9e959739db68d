// SPDX-License-Identifier: MIT
#include "app/estilodosmenus.h"

#include <QAccessible>
#include <QApplication>

namespace {
bool (*leitorAtivo)() = &QAccessible::isActive;
} // namespace

void EstiloDosMenus::defineLeitor(bool (*leitor)())
{
    leitorAtivo = leitor ? leitor : &QAccessible::isActive;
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
