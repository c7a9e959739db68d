// SPDX-License-Identifier: MIT
// The page pictures as the program decodes them (giflib) against Qt's own GIF reader, pixel for
// pixel, transparency included: every committed page at both resolutions, and small GIFs made
// here that take the less common ways through a GIF file.
#include "pages/catalogo.h"
#include "pages/figurapagina.h"
#include "pages/recursos.h"

#include <QBuffer>
#include <QImageReader>
#include <QResource>
#include <QTest>

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace {

// How the program's pixmaps hold a picture: premultiplied, so that a transparent pixel is
// transparent whatever colour its table entry names.
QImage comoPintada(const QImage &imagem)
{
    return imagem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage peloQt(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    QImageReader leitor(&buffer, "gif");
    return leitor.read();
}

// The first pixel where two pictures of the same size differ, or an empty string.
QString primeiraDiferenca(const QImage &obtida, const QImage &esperada)
{
    if (obtida.size() != esperada.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(obtida.width())
            .arg(obtida.height())
            .arg(esperada.width())
            .arg(esperada.height());
    for (int y = 0; y < esperada.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(obtida.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(esperada.constScanLine(y));
        for (int x = 0; x < esperada.width(); ++x) {
            if (a[x] != b[x])
                return QStringLiteral("pixel (%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(a[x], 8, 16, QLatin1Char('0'))
                    .arg(b[x], 8, 16, QLatin1Char('0'));
        }
    }
    return {};
}

int transparentes(const QImage &imagem)
{
    int n = 0;
    for (int y = 0; y < imagem.height(); ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(imagem.constScanLine(y));
        for (int x = 0; x < imagem.width(); ++x)
            n += qAlpha(linha[x]) == 0;
    }
    return n;
}

QByteArray bytesDoRecurso(const QString &caminho)
{
    QResource recurso(caminho);
    return recurso.isValid() ? recurso.uncompressedData() : QByteArray();
}

// A GIF89a with one frame, written with giflib: `quadro` inside a `tela` of the given size,
// pixel (x, y) of the frame taking index (x + 3y) mod `cores`, rows stored in interlaced order
// when asked. The local colour table differs from the global one, so that reading the wrong
// table shows.
struct Fixture
{
    QSize tela;
    QRect quadro;
    bool entrelacada = false;
    int cores = 8;
    int transparente = NO_TRANSPARENT_COLOR;
    bool mapaLocal = false;
    int fundo = 0;
};

int escreve(GifFileType *gif, const GifByteType *dados, int n)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(dados), n);
    return n;
}

ColorMapObject *mapa(int cores, int semente)
{
    std::vector<GifColorType> tabela(static_cast<std::size_t>(cores));
    for (int i = 0; i < cores; ++i)
        tabela[std::size_t(i)] = {GifByteType(17 * i + semente), GifByteType(250 - 13 * i),
                                  GifByteType(40 + 9 * i + semente)};
    return GifMakeMapObject(cores, tabela.data());
}

QByteArray gif(const Fixture &f)
{
    QByteArray saida;
    int erro = 0;
    GifFileType *gif = EGifOpen(&saida, escreve, &erro);
    if (!gif)
        return {};
    EGifSetGifVersion(gif, true);
    ColorMapObject *global = mapa(f.cores, 0);
    ColorMapObject *local = f.mapaLocal ? mapa(f.cores, 5) : nullptr;
    bool ok = EGifPutScreenDesc(gif, f.tela.width(), f.tela.height(), 8, f.fundo, global) == GIF_OK;
    if (f.transparente != NO_TRANSPARENT_COLOR) {
        GraphicsControlBlock controle{DISPOSAL_UNSPECIFIED, false, 0, f.transparente};
        GifByteType extensao[4];
        EGifGCBToExtension(&controle, extensao);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extensao) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, f.quadro.x(), f.quadro.y(), f.quadro.width(),
                                f.quadro.height(), f.entrelacada, local) == GIF_OK;
    std::vector<int> ordem;
    if (f.entrelacada) {
        for (const auto &[inicio, passo] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = inicio; y < f.quadro.height(); y += passo)
                ordem.push_back(y);
    } else {
        for (int y = 0; y < f.quadro.height(); ++y)
            ordem.push_back(y);
    }
    std::vector<GifPixelType> linha(std::size_t(f.quadro.width()));
    for (int y : ordem) {
        for (int x = 0; x < f.quadro.width(); ++x)
            linha[std::size_t(x)] = GifPixelType((x + 3 * y) % f.cores);
        ok = ok && EGifPutLine(gif, linha.data(), f.quadro.width()) == GIF_OK;
    }
    ok = EGifCloseFile(gif, &erro) == GIF_OK && ok;
    GifFreeMapObject(global);
    GifFreeMapObject(local);
    return ok ? saida : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Fixture)

class TestFiguraPagina : public QObject
{
    Q_OBJECT

private slots:
    void paginaIgualAoQt_data();
    void paginaIgualAoQt();
    void resolucaoEscolhida_data();
    void resolucaoEscolhida();
    void gifIgualAoQt_data();
    void gifIgualAoQt();
    void gifInvalido_data();
    void gifInvalido();
};

void TestFiguraPagina::paginaIgualAoQt_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("dupla");
    for (const EntradaCatalogo &entrada : catalogo) {
        const int k = entrada.numero;
        const std::string nome = nomeDosArquivos(k);
        QTest::addRow("%s", nome.c_str()) << k << false;
        QTest::addRow("%s@2x", nome.c_str()) << k << true;
    }
}

// The picture a page shows, against the same resource read by Qt's GIF plugin.
void TestFiguraPagina::paginaIgualAoQt()
{
    QFETCH(int, numero);
    QFETCH(bool, dupla);
    const QString recurso = dupla ? Recursos::figura2x(numero) : Recursos::figura(numero);
    const QByteArray bytes = bytesDoRecurso(recurso);
    QVERIFY2(bytes.startsWith("GIF89a"), qPrintable(recurso));
    const QImage esperada = comoPintada(peloQt(bytes));
    QVERIFY2(!esperada.isNull(), qPrintable(recurso));

    const QPixmap figura = figuraPagina(numero, dupla ? 2.0 : 1.0);
    QCOMPARE(figura.devicePixelRatio(), dupla ? 2.0 : 1.0);
    const EntradaCatalogo &entrada = entradaCatalogo(numero);
    QCOMPARE(figura.deviceIndependentSize(), QSizeF(entrada.larguraFigura, entrada.alturaFigura));
    const QImage obtida = comoPintada(figura.toImage());
    const QString diferenca = primeiraDiferenca(obtida, esperada);
    QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
    // The page's background is its transparent colour: the comparison covers transparency.
    QVERIFY(figura.hasAlphaChannel());
    QVERIFY(transparentes(obtida) > 0);
}

void TestFiguraPagina::resolucaoEscolhida_data()
{
    QTest::addColumn<qreal>("razao");
    QTest::newRow("ordinary screen") << 1.0;
    QTest::newRow("below 1") << 0.75;
    QTest::newRow("125 % scaling") << 1.25;
    QTest::newRow("150 % scaling") << 1.5;
    QTest::newRow("175 % scaling") << 1.75;
    QTest::newRow("200 % scaling") << 2.0;
    QTest::newRow("300 % scaling") << 3.0;
}

// The picture for a screen is made for its pixels: the picture as drawn up to ratio 1, above it
// the picture drawn at twice the pixels, resampled to the screen's pixels unless the ratio is 2.
void TestFiguraPagina::resolucaoEscolhida()
{
    QFETCH(qreal, razao);
    const QPixmap figura = figuraPagina(9, razao);
    const qreal razaoDaFigura = std::max(razao, 1.0);
    QCOMPARE(figura.devicePixelRatio(), razaoDaFigura);
    const EntradaCatalogo &entrada = entradaCatalogo(9);
    const QSizeF natural(entrada.larguraFigura, entrada.alturaFigura);
    // The natural size in the screen's pixels, rounded to the nearest.
    QCOMPARE(figura.size(), (natural * razaoDaFigura).toSize());
    // Above ratio 1: the picture drawn at twice the pixels, as it is at ratio 2 and smoothly
    // resampled elsewhere.
    if (razao > 1.0) {
        const QImage dupla = comoPintada(peloQt(bytesDoRecurso(Recursos::figura2x(9))));
        const QImage esperada =
            dupla.scaled(figura.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString diferenca = primeiraDiferenca(comoPintada(figura.toImage()), esperada);
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
    }
}

void TestFiguraPagina::gifIgualAoQt_data()
{
    QTest::addColumn<Fixture>("fixture");
    const QSize tela(9, 11);
    const QRect inteira(QPoint(0, 0), tela);
    // 11 rows fill the four interlaced passes unevenly (2, 1, 3 and 5 rows).
    QTest::newRow("interlaced, transparent, local table")
        << Fixture{tela, inteira, true, 8, 2, true, 0};
    QTest::newRow("interlaced, opaque, global table")
        << Fixture{tela, inteira, true, 8, NO_TRANSPARENT_COLOR, false, 0};
    QTest::newRow("interlaced, one row") << Fixture{{7, 1}, {0, 0, 7, 1}, true, 4, 1, false, 0};
    QTest::newRow("interlaced, 256 colours, transparent last index")
        << Fixture{{40, 30}, {0, 0, 40, 30}, true, 256, 255, false, 0};
    QTest::newRow("sequential, opaque")
        << Fixture{tela, inteira, false, 8, NO_TRANSPARENT_COLOR, false, 0};
    QTest::newRow("sequential, transparent index 0")
        << Fixture{tela, inteira, false, 4, 0, false, 0};
    // Runs of one index longer than eight pixels, cut at odd places.
    QTest::newRow("wide rows, transparent")
        << Fixture{{37, 5}, {0, 0, 37, 5}, false, 2, 1, false, 0};
    QTest::newRow("smaller frame, transparent")
        << Fixture{tela, {2, 3, 4, 5}, true, 8, 3, false, 1};
    QTest::newRow("smaller frame, opaque, background colour")
        << Fixture{tela, {1, 2, 5, 6}, false, 8, NO_TRANSPARENT_COLOR, false, 6};
}

void TestFiguraPagina::gifIgualAoQt()
{
    QFETCH(Fixture, fixture);
    const QByteArray bytes = gif(fixture);
    QVERIFY(!bytes.isEmpty());
    const QImage esperada = comoPintada(peloQt(bytes));
    QVERIFY(!esperada.isNull());

    const QImage obtida = imagemGif(bytes);
    QVERIFY(!obtida.isNull());
    QCOMPARE(obtida.hasAlphaChannel(), fixture.transparente != NO_TRANSPARENT_COLOR);
    const QString diferenca = primeiraDiferenca(comoPintada(obtida), esperada);
    QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
}

void TestFiguraPagina::gifInvalido_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray valido = gif({{20, 20}, {0, 0, 20, 20}, true, 8, 2, false, 0});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a GIF") << QByteArray("\x89PNG\r\n\x1a\n and more bytes", 24);
    QTest::newRow("header only") << valido.left(13);
    QTest::newRow("cut inside the pixels") << valido.left(valido.size() - 12);
    QTest::newRow("no frame") << valido.left(13 + 3 * 8) + QByteArray(1, ';');
}

void TestFiguraPagina::gifInvalido()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(imagemGif(bytes).isNull());
}

QTEST_MAIN(TestFiguraPagina)
#include "test_figurapagina.moc"
