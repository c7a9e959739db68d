// SPDX-License-Identifier: MIT
#include "selection/funcfrases.h"

#include "app/master.h"
#include "pages/catalogo.h"
#include "pages/dia.h"

namespace FuncFrases {

// Opens a day's page: MostraHoje reads today's day from a replaceable clock, keeps it in DiaDoMes
// and opens that page, while MostraDia first closes the active child window and enables the Hoje
// menu. Both go through abrePagina, which ignores numbers outside 1 .. totalMensagens.
qint16 DiaDoMes = 0;

namespace {
Relogio relogioAtual = &QDateTime::currentDateTimeUtc;

void abrePagina(qint16 numero)
{
    if (numero >= 1 && numero <= totalMensagens)
        Dia::instancia(numero).mostra();
}
} // namespace

void defineRelogio(Relogio relogio)
{
    // A null clock restores the system clock, so relogioAtual is never null when called.
    relogioAtual = relogio ? relogio : &QDateTime::currentDateTimeUtc;
}

void MostraHoje()
{
    DiaDoMes = qint16(relogioAtual().toLocalTime().date().day());
    abrePagina(DiaDoMes);
}

void MostraDia(const qint16 &N)
{
    Master &master = Master::instancia();
    master.fechaJanelaFilhaAtiva();
    master.mnuHoje->setEnabled(true);
    abrePagina(N);
}

} // namespace FuncFrases
