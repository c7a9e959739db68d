// SPDX-License-Identifier: MIT
#include "contornos/menus/estilodosmenus.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace {
// Only Qt's bridge to AT-SPI, on Linux desktops, holds keys back. On Windows Qt speaks UI
// Automation, which does not, and a reader there reaches the menu bar with Alt as everywhere.
bool pontePrendeTeclas()
{
    return QAccessible::isActive() && QGuiApplication::platformName() != QLatin1String("windows");
}

bool (*leitorAtivo)() = &pontePrendeTeclas;
} // namespace

void EstiloDosMenus::defineLeitor(bool (*leitor)())
{
    leitorAtivo = leitor ? leitor : &pontePrendeTeclas;
}

bool EstiloDosMenus::leitorRetemTeclas()
{
    return leitorAtivo();
}

bool EstiloDosMenus::altEntraNaBarra(const QWidget *barra)
{
    const auto *estilo = qobject_cast<const QProxyStyle *>(barra->style());
    const QStyle *doDesktop = estilo ? estilo->baseStyle() : barra->style();
    return doDesktop->styleHint(SH_MenuBar_AltKeyNavigation, nullptr, barra) != 0;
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
