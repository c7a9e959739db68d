// SPDX-License-Identifier: MIT
#include "contornos/menus/leitornosmenus.h"

#include "contornos/menus/altsozinho.h"
#include "contornos/menus/estilodosmenus.h"
#include "contornos/menus/focodosmenus.h"

#include <QMenu>
#include <QMenuBar>

void preparaMenusParaLeitor(QMenuBar *barra)
{
    auto *estilo = new EstiloDosMenus(barra);
    barra->setStyle(estilo);
    for (const QAction *acao : barra->actions())
        if (QMenu *menu = acao->menu())
            menu->setStyle(estilo);
    new AltSozinho(barra);
    acompanhaFocoDosMenus(barra->window());
}
