// SPDX-License-Identifier: MIT
// The icons installed in the desktop's icon theme, assets/icon/mensagens-N.png: at 16 and 32 px
// the ICO's own images, larger the same books, as crisp as the drawing they come from.
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

const QString assets = QStringLiteral(MENSAGENS_ASSETS);

// Converted to non-premultiplied ARGB32 so that pixel() gives the same kind of value for the PNG
// as for the ICO's image; a missing file yields a null image, and the size comparisons then fail.
QImage png(int lado)
{
    return QImage(assets + QStringLiteral("/icon/mensagens-%1.png").arg(lado))
        .convertToFormat(QImage::Format_ARGB32);
}

// Steps through the ICO's images in order and returns the first whose width is lado, or a null
// image if none has it, which pequenosSaoOsDoIco then reports.
QImage imagemDoIco(int lado)
{
    QImageReader leitor(assets + QStringLiteral("/icon/mensagens.ico"));
    for (int i = 0; i < leitor.imageCount(); ++i) {
        leitor.jumpToImage(i);
        const QImage imagem = leitor.read();
        if (imagem.width() == lado)
            return imagem.convertToFormat(QImage::Format_ARGB32);
    }
    return {};
}

// The colour a person sees: any fully transparent pixel is the same.
QRgb visto(QRgb p)
{
    // Alpha 0 collapses to 0, so two transparent pixels with different hidden RGB compare equal;
    // any other pixel is kept whole, alpha included.
    return qAlpha(p) == 0 ? 0 : p;
}

QRect opacos(const QImage &imagem)
{
    // Starts null, and joining a null rectangle with a 1×1 one gives that one: the result is the
    // bounding box of every pixel with any alpha, and stays null for a fully transparent image.
    QRect r;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (qAlpha(imagem.pixel(x, y)) != 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

void linhasGrandes()
{
    QTest::addColumn<int>("lado");
    QTest::newRow("48 px") << 48;
    QTest::newRow("256 px") << 256;
}

} // namespace

class TestIcones : public QObject
{
    Q_OBJECT

private slots:
    void pequenosSaoOsDoIco_data()
    {
        QTest::addColumn<int>("lado");
        QTest::newRow("16 px") << 16;
        QTest::newRow("32 px") << 32;
    }
    void pequenosSaoOsDoIco()
    {
        QFETCH(int, lado);
        const QImage icone = png(lado);
        const QImage ico = imagemDoIco(lado);
        QCOMPARE(icone.size(), QSize(lado, lado));
        QVERIFY2(!ico.isNull(), "the ICO has no image of this size");
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x)
                QVERIFY2(visto(icone.pixel(x, y)) == visto(ico.pixel(x, y)),
                         qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

    void grandesSemBorrao_data() { linhasGrandes(); }
    // Every pixel is transparent or one of the 32 px drawing's colours, fully opaque: edges on
    // whole pixels, nothing blurred by scaling.
    void grandesSemBorrao()
    {
        QFETCH(int, lado);
        const QImage icone = png(lado);
        QCOMPARE(icone.size(), QSize(lado, lado));
        QSet<QRgb> cores;
        const QImage base = png(32);
        // The allowed colours are every seen colour of the 32 px PNG, with transparent as 0; a
        // semi-transparent colour there still fails below, as alpha must be 255.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                cores.insert(visto(base.pixel(x, y)));
        for (int y = 0; y < lado; ++y)
            for (int x = 0; x < lado; ++x) {
                const QRgb p = icone.pixel(x, y);
                QVERIFY2(qAlpha(p) == 0 || (qAlpha(p) == 255 && cores.contains(p)),
                         qPrintable(QStringLiteral("pixel %1,%2 is #%3")
                                        .arg(x)
                                        .arg(y)
                                        .arg(p, 8, 16, QChar(u'0'))));
            }
    }

    void grandesSaoOsMesmosLivros_data() { linhasGrandes(); }
    // The 32 px books scaled: the drawing covers the same area, and inside each area of one
    // colour in the small drawing the large one has that colour.
    void grandesSaoOsMesmosLivros()
    {
        QFETCH(int, lado);
        const QImage icone = png(lado);
        const QImage base = png(32);
        // 48 px gives 1.5, and 256 px gives 8.
        const double escala = lado / 32.0;

        const QRect b = opacos(base);
        const QRect g = opacos(icone);
        // Half a scaled pixel, rounded up: 1 px at 48 (ceil of 0.75), 4 px at 256.
        const int folga = int(std::ceil(escala / 2));
        QVERIFY2(std::abs(g.left() - b.left() * escala) <= folga, "left edge");
        QVERIFY2(std::abs(g.top() - b.top() * escala) <= folga, "top edge");
        // QRect's right and bottom are inclusive, so 1 is added to reach the edge: a 32 px right
        // of 29 puts the edge at 30 × 1.5 = 45 at 48 px, so g.right() + 1 must lie between 44 and
        // 46.
        QVERIFY2(std::abs(g.right() + 1 - (b.right() + 1) * escala) <= folga, "right edge");
        QVERIFY2(std::abs(g.bottom() + 1 - (b.bottom() + 1) * escala) <= folga, "bottom edge");

        // Border pixels are skipped so the 3×3 neighbourhood read below stays inside the image;
        // only pixels whose whole neighbourhood shares their seen colour are checked.
        for (int y = 1; y < 31; ++y)
            for (int x = 1; x < 31; ++x) {
                const QRgb cor = visto(base.pixel(x, y));
                bool uniforme = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        uniforme = uniforme && visto(base.pixel(x + dx, y + dy)) == cor;
                if (!uniforme)
                    continue;
                // The centre of the small pixel, scaled and truncated: x = 10 at 48 px gives
                // int(10.5 × 1.5) = 15.
                const int gx = int((x + 0.5) * escala);
                const int gy = int((y + 0.5) * escala);
                QVERIFY2(visto(icone.pixel(gx, gy)) == cor,
                         qPrintable(QStringLiteral("32 px pixel %1,%2 is #%3, at %4,%5 #%6")
                                        .arg(x)
                                        .arg(y)
                                        .arg(cor, 8, 16, QChar(u'0'))
                                        .arg(gx)
                                        .arg(gy)
                                        .arg(visto(icone.pixel(gx, gy)), 8, 16, QChar(u'0'))));
            }
    }
};

QTEST_MAIN(TestIcones)
#include "test_icones.moc"
