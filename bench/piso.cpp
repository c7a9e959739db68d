// SPDX-License-Identifier: MIT
// The floor the program is measured against: a bare Qt program of the same shape as mensagens
// (a frame, a workspace, the same menu bar, one page picture in a maximised frameless child
// window), written the plain Qt way, the picture read by Qt's own GIF plugin into a QLabel.
#include "bench/espera.h"
#include "pages/catalogo.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>

namespace {
// The day of the month both benchmark programs take for today.
constexpr int diaDeHoje = 15;

QLabel *abrePagina(QMdiArea *area, int numero)
{
    if (QMdiSubWindow *velha = area->currentSubWindow()) {
        velha->close();
        delete velha;
    }
    auto *figura = new QLabel;
    figura->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    figura->setPixmap(QPixmap(
        QStringLiteral(":/pages/%1.gif").arg(QString::fromStdString(nomeDosArquivos(numero)))));
    QMdiSubWindow *janela = area->addSubWindow(figura, Qt::SubWindow | Qt::FramelessWindowHint);
    janela->showMaximized();
    area->setActiveSubWindow(janela);
    return figura;
}

// Measured on its own by bench/run: keep the name.
Q_NEVER_INLINE void trocaTodasAsPaginas(QMdiArea *area)
{
    for (const EntradaCatalogo &entrada : catalogo)
        esperaPintura(abrePagina(area, entrada.numero));
}
} // namespace

int main(int argc, char *argv[])
{
    const Modo modo = modoDe(argc, argv);
    QApplication app(argc, argv);

    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("Mensagens do livro \"Trevania\""));
    auto *area = new QMdiArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frame.setCentralWidget(area);

    QMenuBar *barra = frame.menuBar();
    barra->addMenu(QStringLiteral("&Arquivo"))
        ->addAction(QStringLiteral("&Sair"), &app, &QApplication::quit);
    QMenu *geral = barra->addMenu(QStringLiteral("&Geral"));
    for (const EntradaCatalogo &entrada : catalogo) {
        const int k = entrada.numero;
        geral->addAction(QString::fromUtf8(entrada.titulo.data(), qsizetype(entrada.titulo.size())),
                         area, [area, k] { abrePagina(area, k); });
    }
    barra->addAction(QStringLiteral("&Hoje"), area, [area] { abrePagina(area, diaDeHoje); })
        ->setEnabled(false);
    barra->addMenu(QStringLiteral("Aj&uda"))->addAction(QStringLiteral("&Sobre"));

    const int bordas = 2 * area->frameWidth();
    frame.resize(625 + bordas, 463 + bordas + barra->sizeHint().height());

    FimNaPintura fim(abrePagina(area, diaDeHoje));
    frame.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame.size(),
                                          frame.screen()->availableGeometry()));
    frame.show();
    app.exec();

    terminaNoModo(modo, [area] { trocaTodasAsPaginas(area); });
}
