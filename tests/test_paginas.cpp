// SPDX-License-Identifier: MIT
#include "pages/caixafigura.h"
#include "pages/dia.h"
#include "pages/recursos.h"
#include "programa.h"

#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace Programa;

namespace {
const QColor azulClaro(128, 128, 255);

QImage figuraSobreAzul(int numero)
{
    return sobreAzulClaro(QImage(Recursos::figura(numero)));
}

QImage captura(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Records the sizes a widget is resized to, in the order the resize events arrive.
class RegistroDeTamanhos : public QObject
{
public:
    QList<QSize> tamanhos;
    // How deep the window's resize events have nested inside one another's handling, at the most:
    // 0 when none arrived while another was being handled.
    int profundidadeMaxima = 0;

protected:
    // Each resize event is handed to the window from here, so that an event that arrives while
    // the last one is still being handled shows as nested.
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        if (event->type() != QEvent::Resize)
            return false;
        tamanhos.append(static_cast<QResizeEvent *>(event)->size());
        ++m_abertos;
        profundidadeMaxima = std::max(profundidadeMaxima, m_abertos - 1);
        objeto->event(event);
        --m_abertos;
        return true;
    }

private:
    int m_abertos = 0;
};
} // namespace

class TestPaginas : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { encerra(); }

    void figuraNoCantoInterno_data();
    void figuraNoCantoInterno();
    void borda_data();
    void borda();
    void frameMaiorMostraMaisAzul();
    void frameMenorCortaAFigura();
    void regraNoEstadoNormal_data();
    void regraNoEstadoNormal();
    void paginaReabertaIgualAPrimeira();
    void tamanhosAoCriar_data();
    void tamanhosAoCriar();
};

void TestPaginas::figuraNoCantoInterno_data()
{
    QTest::addColumn<int>("numero");
    QTest::newRow("page 1") << 1;
    QTest::newRow("page 2") << 2;
    QTest::newRow("page 6, black transparent entry") << 6;
    QTest::newRow("page 7, black transparent entry") << 7;
    QTest::newRow("page 9, widest") << 9;
    QTest::newRow("page 12, sunken edge") << 12;
    QTest::newRow("page 18, lowest") << 18;
    QTest::newRow("page 31") << 31;
}

void TestPaginas::figuraNoCantoInterno()
{
    QFETCH(int, numero);
    iniciaEm(QDate(2026, 4, 30));
    FuncFrases::MostraDia(qint16(numero));
    CaixaFigura *caixa = Dia::instancia(numero).janela()->Picture1;

    const QImage esperado = figuraSobreAzul(numero);
    QVERIFY(!esperado.isNull());
    const QImage tela = captura(caixa);
    const QPoint canto = caixa->contentsRect().topLeft();
    QCOMPARE(canto, numero == 12 ? QPoint(2, 2) : QPoint(1, 1));
    // Every picture fits whole in the frame at its first size.
    QVERIFY(caixa->contentsRect().contains(QRect(canto, esperado.size())));
    QCOMPARE(diferencas(tela, canto, esperado), 0);
    // Beyond the picture, the box shows its light blue down to its border.
    const QRect dentro = caixa->contentsRect();
    QCOMPARE(tela.pixelColor(dentro.right(), dentro.bottom()), azulClaro);
    QCOMPARE(tela.pixelColor(dentro.right(), dentro.top()), azulClaro);
    QCOMPARE(tela.pixelColor(dentro.left(), dentro.bottom()), azulClaro);
}

void TestPaginas::borda_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("largura");
    QTest::addColumn<bool>("relevo");
    QTest::newRow("flat line on page 11") << 11 << 1 << false;
    QTest::newRow("sunken edge on page 12") << 12 << 2 << true;
    QTest::newRow("flat line on page 13") << 13 << 1 << false;
}

void TestPaginas::borda()
{
    QFETCH(int, numero);
    QFETCH(int, largura);
    QFETCH(bool, relevo);
    iniciaEm(QDate(2026, 4, numero));
    CaixaFigura *caixa = Dia::instancia(numero).janela()->Picture1;
    QCOMPARE(caixa->frameWidth(), largura);

    const QImage tela = captura(caixa);
    const int meioY = tela.height() / 2;
    const QColor esquerda = tela.pixelColor(0, meioY);
    const QColor direita = tela.pixelColor(tela.width() - 1, meioY);
    QVERIFY(esquerda != azulClaro);
    QVERIFY(direita != azulClaro);
    // A flat line has one colour all round; a sunken edge is darker at the top and left.
    QCOMPARE(esquerda != direita, relevo);
    if (relevo)
        QVERIFY(esquerda.lightness() < direita.lightness());
    // Just inside the border the light blue begins.
    QCOMPARE(tela.pixelColor(tela.width() - 1 - largura, meioY), azulClaro);
}

void TestPaginas::frameMaiorMostraMaisAzul()
{
    Master &master = iniciaEm(QDate(2026, 4, 22));
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    master.resize(master.size() + QSize(200, 150));
    CaixaFigura *caixa = Dia::instancia(22).janela()->Picture1;
    QTRY_COMPARE(caixa->size(), QSize(825, 613));

    const QImage tela = captura(caixa);
    QCOMPARE(diferencas(tela, {1, 1}, figuraSobreAzul(22)), 0);
    for (QPoint p : {QPoint(700, 10), QPoint(10, 500), QPoint(823, 611)})
        QCOMPARE(tela.pixelColor(p), azulClaro);
}

void TestPaginas::frameMenorCortaAFigura()
{
    Master &master = iniciaEm(QDate(2026, 4, 22));
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    master.resize(master.size() - QSize(300, 250));
    CaixaFigura *caixa = Dia::instancia(22).janela()->Picture1;
    QTRY_COMPARE(caixa->size(), QSize(325, 213));

    // The picture is cut at the right and the bottom, neither scaled nor moved.
    const QImage esperado = figuraSobreAzul(22).copy(0, 0, 323, 211);
    QCOMPARE(diferencas(captura(caixa), {1, 1}, esperado), 0);
    for (QScrollBar *barra : master.findChildren<QScrollBar *>())
        QVERIFY(!barra->isVisible());
}

void TestPaginas::regraNoEstadoNormal_data()
{
    QTest::addColumn<QSize>("arrastada");
    QTest::addColumn<QList<QSize>>("eventos");
    QTest::addColumn<int>("profundidade");

    // Height before width: the nested run started by the height write sees the old width.
    QTest::newRow("both dragged") << QSize(300, 200)
                                  << QList<QSize>{{300, 200}, {300, 463}, {625, 463}} << 2;
    QTest::newRow("only the width dragged")
        << QSize(300, 463) << QList<QSize>{{300, 463}, {625, 463}} << 1;
    QTest::newRow("only the height dragged")
        << QSize(625, 200) << QList<QSize>{{625, 200}, {625, 463}} << 1;
}

void TestPaginas::regraNoEstadoNormal()
{
    QFETCH(QSize, arrastada);
    QFETCH(QList<QSize>, eventos);
    QFETCH(int, profundidade);
    Master &master = iniciaEm(QDate(2026, 4, 17));
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    JanelaDia *pagina = Dia::instancia(17).janela();
    pagina->showNormal();
    QVERIFY(!pagina->isMaximized());
    QCOMPARE(pagina->size(), QSize(625, 463));
    const QSize caixa = pagina->Picture1->size();

    RegistroDeTamanhos registro;
    pagina->installEventFilter(&registro);
    pagina->resize(arrastada);

    QCOMPARE(registro.tamanhos, eventos);
    QCOMPARE(pagina->size(), QSize(625, 463));
    QCOMPARE(pagina->Picture1->size(), caixa);
    QCOMPARE(registro.profundidadeMaxima, profundidade);
}

void TestPaginas::paginaReabertaIgualAPrimeira()
{
    Master &master = iniciaEm(QDate(2026, 4, 5));
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    // Watched, not compared by address: the allocator may hand a freed window's address to the
    // next one.
    const QPointer<JanelaDia> primeira = Dia::instancia(5).janela();
    QVERIFY(primeira);
    const QImage antes = master.area->grab().toImage();

    FuncFrases::MostraDia(9);
    QVERIFY(!Dia::instancia(5).janela());
    QVERIFY(primeira.isNull());
    FuncFrases::MostraDia(5);
    JanelaDia *segunda = Dia::instancia(5).janela();
    QVERIFY(segunda);
    QCOMPARE(master.area->grab().toImage(), antes);
}

void TestPaginas::tamanhosAoCriar_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QSize>("cliente");
    QTest::addColumn<QSize>("caixa");
    QTest::newRow("page 1, lower box") << 1 << QSize(485, 392) << QSize(489, 389);
    QTest::newRow("page 2, lower page and box") << 2 << QSize(485, 373) << QSize(489, 377);
    QTest::newRow("page 3, the template") << 3 << QSize(485, 392) << QSize(489, 393);
}

void TestPaginas::tamanhosAoCriar()
{
    QFETCH(int, numero);
    QFETCH(QSize, cliente);
    QFETCH(QSize, caixa);
    JanelaDia janela(numero);
    QCOMPARE(janela.objectName(), QStringLiteral("Dia%1").arg(numero));
    QCOMPARE(janela.cliente()->size(), cliente);
    QCOMPARE(janela.Picture1->geometry(), QRect(QPoint(0, 0), caixa));
    QVERIFY(janela.windowTitle().isEmpty());
}

QTEST_MAIN(TestPaginas)
#include "test_paginas.moc"
