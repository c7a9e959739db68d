// SPDX-License-Identifier: MIT
// The committed program icon and About picture, read byte by byte rather than through the code
// that wrote them.
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRect>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString icone = QStringLiteral(MENSAGENS_ASSETS "/icon/mensagens.ico");
const QString sobre = QStringLiteral(MENSAGENS_ASSETS "/about/sobre.jpg");

constexpr int tamanhoDiretorio = 6;
constexpr int tamanhoEntrada = 16;
constexpr int tamanhoCabecalhoBmp = 40;

// The standard 16-colour Windows palette, in VGA order.
constexpr std::array<QRgb, 16> paleta = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

QByteArray ler(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return arquivo.readAll();
}

quint16 u16(const QByteArray &b, qsizetype pos)
{
    return qFromLittleEndian<quint16>(b.constData() + pos);
}

quint32 u32(const QByteArray &b, qsizetype pos)
{
    return qFromLittleEndian<quint32>(b.constData() + pos);
}

quint8 u8(const QByteArray &b, qsizetype pos)
{
    return static_cast<quint8>(b.at(pos));
}

quint16 u16be(const QByteArray &b, qsizetype pos)
{
    return qFromBigEndian<quint16>(b.constData() + pos);
}

int bytesPorLinha(int bits)
{
    return (bits + 31) / 32 * 4;
}

// One image of the icon file, located through its directory entry.
struct ImagemIco
{
    int lado = 0;
    qsizetype inicio = 0;
    int bytesCor = 0;
    int bytesMascara = 0;

    qsizetype inicioCor() const { return inicio + tamanhoCabecalhoBmp + 16 * 4; }
    qsizetype inicioMascara() const { return inicioCor() + qsizetype(bytesCor) * lado; }

    // Rows are stored bottom-up; y counts from the top.
    int indice(const QByteArray &b, int x, int y) const
    {
        const quint8 par = u8(b, inicioCor() + qsizetype(lado - 1 - y) * bytesCor + x / 2);
        return x % 2 ? par & 0x0F : par >> 4;
    }
    bool transparente(const QByteArray &b, int x, int y) const
    {
        const quint8 oito = u8(b, inicioMascara() + qsizetype(lado - 1 - y) * bytesMascara + x / 8);
        return oito & (0x80 >> (x % 8));
    }
};

ImagemIco imagemIco(const QByteArray &b, int indice)
{
    const qsizetype entrada = tamanhoDiretorio + qsizetype(indice) * tamanhoEntrada;
    ImagemIco imagem;
    imagem.lado = u8(b, entrada) ? u8(b, entrada) : 256;
    imagem.inicio = u32(b, entrada + 12);
    imagem.bytesCor = bytesPorLinha(imagem.lado * 4);
    imagem.bytesMascara = bytesPorLinha(imagem.lado);
    return imagem;
}

// The drawing the icon image comes from: rows of '.' (transparent) or a hex palette index.
QStringList desenho(int lado)
{
    QFile arquivo(QStringLiteral(MENSAGENS_ASSETS "/icon/livros-%1.txt").arg(lado));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList linhas;
    for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
        if (!linha.isEmpty() && !linha.startsWith(u'#'))
            linhas << linha;
    }
    return linhas;
}

// Rec. 601 luma of the gamma-encoded colour, 0 (black) to 1 (white).
double luma(QRgb c)
{
    return (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)) / 255.0;
}

// WCAG relative luminance.
double luminanciaRelativa(const QColor &c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contraste(const QColor &a, const QColor &b)
{
    const double la = luminanciaRelativa(a);
    const double lb = luminanciaRelativa(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A JPEG marker segment before the scan data.
struct Segmento
{
    quint8 marcador = 0;
    QByteArray dados;
};

// The segments from SOI to SOS; empty when the stream is malformed.
QList<Segmento> segmentosJpeg(const QByteArray &b)
{
    QList<Segmento> segmentos;
    qsizetype pos = 2;
    while (pos + 4 <= b.size()) {
        if (u8(b, pos) != 0xFF)
            return {};
        const quint8 marcador = u8(b, pos + 1);
        const quint16 comprimento = u16be(b, pos + 2);
        if (comprimento < 2 || pos + 2 + comprimento > b.size())
            return {};
        segmentos.append({marcador, b.mid(pos + 4, comprimento - 2)});
        if (marcador == 0xDA)
            return segmentos;
        pos += 2 + comprimento;
    }
    return {};
}

} // namespace

class TestFigurasIconeSobre : public QObject
{
    Q_OBJECT

private slots:
    void icoDiretorio();
    void icoImagem_data();
    void icoImagem();
    void icoIgualAoDesenho_data() { icoImagem_data(); }
    void icoIgualAoDesenho();
    void icoLidoPeloQt_data() { icoImagem_data(); }
    void icoLidoPeloQt();
    void icoComoQIcon_data() { icoImagem_data(); }
    void icoComoQIcon();

    void jpegMarcadores();
    void jpegLidoPeloQt();
    void jpegFundoDoTexto_data();
    void jpegFundoDoTexto();
};

void TestFigurasIconeSobre::icoDiretorio()
{
    const QByteArray b = ler(icone);
    QVERIFY2(b.size() > tamanhoDiretorio + 2 * tamanhoEntrada, qPrintable(icone));
    QCOMPARE(u16(b, 0), 0);
    QCOMPARE(u16(b, 2), 1); // icon, not cursor
    QCOMPARE(u16(b, 4), 2);

    // The images follow the directory one after the other and fill the file to its end.
    qsizetype proxima = tamanhoDiretorio + 2 * tamanhoEntrada;
    for (int i = 0; i < 2; ++i) {
        const qsizetype entrada = tamanhoDiretorio + i * tamanhoEntrada;
        QCOMPARE(qsizetype(u32(b, entrada + 12)), proxima);
        proxima += u32(b, entrada + 8);
    }
    QCOMPARE(proxima, b.size());
}

void TestFigurasIconeSobre::icoImagem_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("lado");
    QTest::newRow("32x32") << 0 << 32;
    QTest::newRow("16x16") << 1 << 16;
}

void TestFigurasIconeSobre::icoImagem()
{
    QFETCH(int, indice);
    QFETCH(int, lado);
    const QByteArray b = ler(icone);
    QVERIFY(b.size() > tamanhoDiretorio + 2 * tamanhoEntrada);

    const qsizetype entrada = tamanhoDiretorio + qsizetype(indice) * tamanhoEntrada;
    QCOMPARE(int(u8(b, entrada)), lado);
    QCOMPARE(int(u8(b, entrada + 1)), lado);
    QCOMPARE(int(u8(b, entrada + 2)), 16); // colour count
    QCOMPARE(int(u8(b, entrada + 3)), 0);
    QCOMPARE(u16(b, entrada + 4), 1); // planes
    QCOMPARE(u16(b, entrada + 6), 4); // bits per pixel

    const ImagemIco imagem = imagemIco(b, indice);
    const qsizetype tamanho = u32(b, entrada + 8);
    const qsizetype esperado = tamanhoCabecalhoBmp + 16 * 4 + qsizetype(lado) * imagem.bytesCor +
                               qsizetype(lado) * imagem.bytesMascara;
    QCOMPARE(tamanho, esperado);
    QVERIFY(imagem.inicio + tamanho <= b.size());

    const qsizetype bmp = imagem.inicio;
    QCOMPARE(u32(b, bmp), quint32(tamanhoCabecalhoBmp));
    QCOMPARE(qint32(u32(b, bmp + 4)), lado);
    QCOMPARE(qint32(u32(b, bmp + 8)), 2 * lado); // colour rows and mask rows
    QCOMPARE(u16(b, bmp + 12), 1);
    QCOMPARE(u16(b, bmp + 14), 4);
    QCOMPARE(u32(b, bmp + 16), 0u); // BI_RGB
    const quint32 coresUsadas = u32(b, bmp + 32);
    QVERIFY2(coresUsadas == 0 || coresUsadas == 16, qPrintable(QString::number(coresUsadas)));

    for (int i = 0; i < 16; ++i) {
        const qsizetype quad = bmp + tamanhoCabecalhoBmp + 4 * i;
        const QRgb lida = qRgb(u8(b, quad + 2), u8(b, quad + 1), u8(b, quad));
        QCOMPARE(QColor(lida).name(), QColor(paleta[static_cast<std::size_t>(i)]).name());
    }

    int transparentes = 0;
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            transparentes += imagem.transparente(b, x, y);
    QVERIFY(transparentes > 0);
    QVERIFY2(lado * lado - transparentes >= lado * lado / 4,
             qPrintable(QStringLiteral("%1 opaque pixels").arg(lado * lado - transparentes)));
    for (const QPoint canto :
         {QPoint(0, 0), QPoint(lado - 1, 0), QPoint(0, lado - 1), QPoint(lado - 1, lado - 1)})
        QVERIFY(imagem.transparente(b, canto.x(), canto.y()));
}

void TestFigurasIconeSobre::icoIgualAoDesenho()
{
    QFETCH(int, indice);
    QFETCH(int, lado);
    const QByteArray b = ler(icone);
    QVERIFY(b.size() > tamanhoDiretorio + 2 * tamanhoEntrada);
    const QStringList linhas = desenho(lado);
    QCOMPARE(linhas.size(), lado);

    const ImagemIco imagem = imagemIco(b, indice);
    QCOMPARE(imagem.lado, lado);
    for (int y = 0; y < lado; ++y) {
        QCOMPARE(linhas[y].size(), lado);
        for (int x = 0; x < lado; ++x) {
            const QChar c = linhas[y][x];
            const QString onde = QStringLiteral("pixel %1,%2").arg(x).arg(y);
            if (c == u'.') {
                QVERIFY2(imagem.transparente(b, x, y), qPrintable(onde));
                // Black under the mask, so the background shows through unchanged.
                QVERIFY2(imagem.indice(b, x, y) == 0, qPrintable(onde));
            } else {
                bool ok = false;
                const int esperado = QString(c).toInt(&ok, 16);
                QVERIFY2(ok, qPrintable(onde));
                QVERIFY2(!imagem.transparente(b, x, y), qPrintable(onde));
                QVERIFY2(imagem.indice(b, x, y) == esperado, qPrintable(onde));
            }
        }
    }
}

void TestFigurasIconeSobre::icoLidoPeloQt()
{
    QFETCH(int, indice);
    QFETCH(int, lado);
    QImageReader leitor(icone);
    QCOMPARE(leitor.format(), QByteArray("ico"));
    QCOMPARE(leitor.imageCount(), 2);
    QVERIFY(leitor.jumpToImage(indice));
    const QImage imagem = leitor.read();
    QVERIFY2(!imagem.isNull(), qPrintable(leitor.errorString()));
    QCOMPARE(imagem.size(), QSize(lado, lado));
    QVERIFY(imagem.hasAlphaChannel());
    QCOMPARE(qAlpha(imagem.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(imagem.pixel(lado - 1, lado - 1)), 0);
    QCOMPARE(qAlpha(imagem.pixel(lado / 2, lado - 4)), 255);
}

void TestFigurasIconeSobre::icoComoQIcon()
{
    QFETCH(int, lado);
    const QIcon icon(icone);
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(lado, lado)));
    const QImage imagem = icon.pixmap(QSize(lado, lado)).toImage();
    QCOMPARE(imagem.size(), QSize(lado, lado));
    QCOMPARE(qAlpha(imagem.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(imagem.pixel(lado - 1, 0)), 0);
}

void TestFigurasIconeSobre::jpegMarcadores()
{
    const QByteArray b = ler(sobre);
    QVERIFY2(b.startsWith("\xFF\xD8"), qPrintable(sobre));
    QVERIFY(b.endsWith("\xFF\xD9"));
    const QList<Segmento> segmentos = segmentosJpeg(b);
    QVERIFY(!segmentos.isEmpty());

    const Segmento &app0 = segmentos.first();
    QCOMPARE(app0.marcador, quint8(0xE0));
    QVERIFY(app0.dados.size() >= 12);
    QCOMPARE(app0.dados.left(5), QByteArray("JFIF\0", 5));
    QCOMPARE(int(u8(app0.dados, 7)), 1); // dots per inch
    QCOMPARE(u16be(app0.dados, 8), 96);
    QCOMPARE(u16be(app0.dados, 10), 96);

    int quadros = 0;
    for (const Segmento &s : segmentos) {
        // SOF1..SOF15 (C4, C8 and CC are other markers): extended, progressive, lossless...
        const bool outroQuadro = s.marcador > 0xC0 && s.marcador <= 0xCF && s.marcador != 0xC4 &&
                                 s.marcador != 0xC8 && s.marcador != 0xCC;
        QVERIFY2(!outroQuadro, qPrintable(QString::number(s.marcador, 16)));
        if (s.marcador != 0xC0)
            continue;
        ++quadros;
        QCOMPARE(s.dados.size(), 6 + 3 * 3);
        QCOMPARE(int(u8(s.dados, 0)), 8);
        QCOMPARE(u16be(s.dados, 1), 385);
        QCOMPARE(u16be(s.dados, 3), 446);
        QCOMPARE(int(u8(s.dados, 5)), 3);
        QCOMPARE(int(u8(s.dados, 6 + 1)), 0x22);
        QCOMPARE(int(u8(s.dados, 9 + 1)), 0x11);
        QCOMPARE(int(u8(s.dados, 12 + 1)), 0x11);
    }
    QCOMPARE(quadros, 1);
}

void TestFigurasIconeSobre::jpegLidoPeloQt()
{
    QImageReader leitor(sobre);
    QCOMPARE(leitor.format(), QByteArray("jpeg"));
    QCOMPARE(leitor.size(), QSize(446, 385));
    const QImage imagem = leitor.read();
    QVERIFY2(!imagem.isNull(), qPrintable(leitor.errorString()));
    QCOMPARE(imagem.size(), QSize(446, 385));
}

void TestFigurasIconeSobre::jpegFundoDoTexto_data()
{
    QTest::addColumn<QRect>("caixa");
    QTest::addColumn<QColor>("texto");
    QTest::addColumn<bool>("fundoEscuro");
    QTest::newRow("title and author, white")
        << QRect(QPoint(32, 24), QPoint(300, 89)) << QColor(Qt::white) << true;
    QTest::newRow("copyright, black")
        << QRect(QPoint(208, 96), QPoint(433, 129)) << QColor(Qt::black) << false;
    QTest::newRow("description, purple")
        << QRect(QPoint(32, 152), QPoint(433, 209)) << QColor(0x800080) << false;
    QTest::newRow("licence, blue")
        << QRect(QPoint(32, 208), QPoint(433, 273)) << QColor(0x0000FF) << false;
}

void TestFigurasIconeSobre::jpegFundoDoTexto()
{
    QFETCH(QRect, caixa);
    QFETCH(QColor, texto);
    QFETCH(bool, fundoEscuro);
    const QImage imagem = QImage(sobre).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(imagem.size(), QSize(446, 385));

    double soma = 0;
    double r = 0, g = 0, bl = 0;
    int ruins = 0;
    int pixels = 0;
    for (int y = caixa.top(); y <= caixa.bottom(); ++y) {
        for (int x = caixa.left(); x <= caixa.right(); ++x) {
            const QRgb c = imagem.pixel(x, y);
            const double l = luma(c);
            soma += l;
            r += qRed(c);
            g += qGreen(c);
            bl += qBlue(c);
            ruins += fundoEscuro ? l > 0.5 : l < 0.5;
            ++pixels;
        }
    }
    const double media = soma / pixels;
    const QString medida = QStringLiteral("mean luma %1, %2 of %3 pixels on the wrong side of 0.5")
                               .arg(media)
                               .arg(ruins)
                               .arg(pixels);
    if (fundoEscuro)
        QVERIFY2(media < 0.3, qPrintable(medida));
    else
        QVERIFY2(media > 0.65, qPrintable(medida));
    // No band of the wrong brightness hiding behind a good mean.
    QVERIFY2(ruins <= pixels / 50, qPrintable(medida));

    const QColor fundo = QColor::fromRgbF(r / pixels / 255, g / pixels / 255, bl / pixels / 255);
    QVERIFY2(contraste(fundo, texto) >= 4.5,
             qPrintable(QStringLiteral("contrast %1").arg(contraste(fundo, texto))));
}

QTEST_MAIN(TestFigurasIconeSobre)
#include "test_figuras_icone_sobre.moc"
