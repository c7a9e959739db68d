// SPDX-License-Identifier: MIT
#include "contornos/menus/leitornosmenus.h"

#include "contornos/menus/altsozinho.h"
#include "contornos/menus/ativacaorepetida.h"
#include "contornos/menus/estilodosmenus.h"
#include "contornos/menus/focodepassagem.h"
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
    // The reader's events meet the filter of the menus' focus first, installed last, so that the
    // menu bar's passing focus gives way only to a focus the reader is told of.
    seguraFocoDePassagem();
    contaSoAtivacaoNova();
    acompanhaFocoDosMenus(barra->window());
}
