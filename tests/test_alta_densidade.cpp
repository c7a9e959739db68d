// SPDX-License-Identifier: MIT
// Runs with QT_SCALE_FACTOR=2: a screen of twice the pixel density.
#include "pages/caixafigura.h"
#include "pages/dia.h"
#include "pages/recursos.h"
#include "programa.h"

#include <QTest>

using namespace Programa;

class TestAltaDensidade : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { encerra(); }

    void paginaMostraAFiguraDupla_data();
    void paginaMostraAFiguraDupla();
};

void TestAltaDensidade::paginaMostraAFiguraDupla_data()
{
    QTest::addColumn<int>("numero");
    QTest::newRow("page 1") << 1;
    QTest::newRow("page 7, black transparent entry") << 7;
    QTest::newRow("page 12, sunken edge") << 12;
    QTest::newRow("page 19") << 19;
}

void TestAltaDensidade::paginaMostraAFiguraDupla()
{
    QFETCH(int, numero);
    Master &master = iniciaEm(QDate(2026, 3, 3));
    QCOMPARE(master.devicePixelRatio(), 2.0);
    FuncFrases::MostraDia(qint16(numero));
    CaixaFigura *caixa = Dia::instancia(numero).janela()->Picture1;
    // The layout keeps its logical size.
    QCOMPARE(master.area->viewport()->size(), QSize(625, 463));
    QCOMPARE(caixa->size(), QSize(625, 463));

    const QImage tela = caixa->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(tela.size(), QSize(1250, 926));
    const QPoint canto = caixa->contentsRect().topLeft() * 2;
    QImage dupla(Recursos::figura2x(numero));
    dupla.setDevicePixelRatio(1); // compared pixel for pixel
    const QImage simples(Recursos::figura(numero));
    QCOMPARE(dupla.size(), simples.size() * 2);
    QCOMPARE(diferencas(tela, canto, sobreAzulClaro(dupla)), 0);
    // Not the 1x picture blown up: that differs in thousands of pixels.
    const QImage ampliada = sobreAzulClaro(simples).scaled(dupla.size());
    QVERIFY(diferencas(tela, canto, ampliada) > 5000);
}

QTEST_MAIN(TestAltaDensidade)
#include "test_alta_densidade.moc"
