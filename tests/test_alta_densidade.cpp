// SPDX-License-Identifier: MIT
// Runs with QT_SCALE_FACTOR set by CTest, once for each screen density it covers: twice the pixel
// density, where the page shows the picture drawn at twice the pixels as it is, and the
// fractional scales of laptops and desktops (125, 150 and 175 %), where it shows that picture
// smoothly resampled to the screen's pixels.
#include "pages/caixafigura.h"
#include "pages/catalogo.h"
#include "pages/dia.h"
#include "pages/recursos.h"
#include "programa.h"

#include <QTest>

using namespace Programa;

namespace {

// A page picture on the light blue, resized to `tamanho` screen pixels the given way.
QImage redimensionada(const QString &recurso, QSize tamanho, Qt::TransformationMode modo)
{
    QImage figura(recurso);
    figura.setDevicePixelRatio(1); // compared pixel for pixel
    return sobreAzulClaro(figura).scaled(tamanho, Qt::IgnoreAspectRatio, modo);
}

} // namespace

class TestAltaDensidade : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { encerra(); }

    void paginaNaDensidadeDaTela_data();
    void paginaNaDensidadeDaTela();
};

void TestAltaDensidade::paginaNaDensidadeDaTela_data()
{
    QTest::addColumn<int>("numero");
    QTest::newRow("page 1") << 1;
    QTest::newRow("page 7, black transparent entry") << 7;
    QTest::newRow("page 12, sunken edge") << 12;
    QTest::newRow("page 19") << 19;
}

void TestAltaDensidade::paginaNaDensidadeDaTela()
{
    QFETCH(int, numero);
    Master &master = iniciaEm(QDate(2026, 3, 3));
    const qreal razao = master.devicePixelRatio();
    QCOMPARE(razao, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    FuncFrases::MostraDia(qint16(numero));
    CaixaFigura *caixa = Dia::instancia(numero).janela()->Picture1;
    // The layout keeps its logical size.
    QCOMPARE(master.area->viewport()->size(), QSize(625, 463));
    QCOMPARE(caixa->size(), QSize(625, 463));

    const QImage tela = caixa->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(tela.size(), (QSizeF(625, 463) * razao).toSize());
    // The picture keeps its place inside the border and its natural size, to the screen pixel.
    const QPoint canto = (QPointF(caixa->contentsRect().topLeft()) * razao).toPoint();
    const EntradaCatalogo &entrada = entradaCatalogo(numero);
    const QSize natural(entrada.larguraFigura, entrada.alturaFigura);
    const QSize naTela = (QSizeF(natural) * razao).toSize();
    const QImage suave =
        redimensionada(Recursos::figura2x(numero), naTela, Qt::SmoothTransformation);
    // Pixel for pixel at twice the density, where the picture is shown as drawn; elsewhere the
    // picture is resampled and laid over the light blue in another order than here, and each of
    // the two steps may round a channel by one (page 19 has such a pixel at 1.5).
    const int tolerancia = qFuzzyCompare(razao, 2.0) ? 0 : 2;
    QCOMPARE(diferencasAlem(tela, canto, suave, tolerancia), 0);

    // What drawing without smoothing shows instead, the 1x picture enlarged or the one drawn at
    // twice the pixels shrunk, differs in thousands of pixels by more than a trace.
    const QImage ampliada =
        redimensionada(Recursos::figura(numero), naTela, Qt::FastTransformation);
    QVERIFY(diferencasAlem(tela, canto, ampliada, 8) > 5000);
    if (naTela != natural * 2) {
        const QImage reduzida =
            redimensionada(Recursos::figura2x(numero), naTela, Qt::FastTransformation);
        QVERIFY(diferencasAlem(tela, canto, reduzida, 8) > 5000);
    }
}

QTEST_MAIN(TestAltaDensidade)
#include "test_alta_densidade.moc"
