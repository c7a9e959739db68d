// SPDX-License-Identifier: MIT
// mensagens itself, started as app/main.cpp starts it, measured the same way as the floor.
#include "app/acessibilidade.h"
#include "app/master.h"
#include "bench/espera.h"
#include "pages/caixafigura.h"
#include "pages/catalogo.h"
#include "pages/janeladia.h"
#include "selection/funcfrases.h"

#include <QApplication>
#include <QMdiArea>

#include <cstdlib>

namespace {
// The same day of the month as the floor's.
QDateTime hoje()
{
    return {QDate(2024, 5, 15), QTime(12, 0)};
}

QWidget *figuraAberta()
{
    auto *janela = qobject_cast<JanelaDia *>(Master::instancia().janelaFilhaAtiva());
    if (!janela) {
        std::fprintf(stderr, "mensagens-bench: no page is open\n");
        std::_Exit(EXIT_FAILURE);
    }
    return janela->Picture1;
}

// Measured on its own by bench/run: keep the name.
Q_NEVER_INLINE void trocaTodasAsPaginas()
{
    for (const EntradaCatalogo &entrada : catalogo) {
        FuncFrases::MostraDia(qint16(entrada.numero));
        esperaPintura(figuraAberta());
    }
}
} // namespace

int main(int argc, char *argv[])
{
    const Modo modo = modoDe(argc, argv);
    QApplication app(argc, argv);
    FuncFrases::defineRelogio(&hoje);

    instalaAcessibilidade();
    Master &master = Master::cria();
    FimNaPintura fim(figuraAberta());
    master.mostraCentrada();
    app.exec();

    terminaNoModo(modo, [] { trocaTodasAsPaginas(); });
}
