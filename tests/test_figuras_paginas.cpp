// SPDX-License-Identifier: MIT
// The committed page pictures, read byte by byte and through the program's GIF reader, and the
// generator's reading of message texts.
#include "pages/catalogo.h"
#include "pages/mensagem.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace {

// Builds the picture's path under MENSAGENS_ASSETS/pages from the catalogue file name; any escala
// other than 1 gets the "@2x" suffix, so numero 7 at escala 2 gives ".../pages/<name>@2x.gif".
QString caminhoFigura(int numero, int escala)
{
    return QStringLiteral(MENSAGENS_ASSETS "/pages/%1%2.gif")
        .arg(QString::fromStdString(nomeDosArquivos(numero)), escala == 1 ? "" : "@2x");
}

// Returns an empty array when the file cannot be opened, so callers treat isEmpty() as a missing
// picture; an existing empty file looks the same.
QByteArray lerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return arquivo.readAll();
}

// What the blocks of a GIF file say, as far as the pages use them.
struct Gif
{
    // The first six bytes, signature and version together.
    QByteArray cabecalho;
    // Logical screen size, read as little-endian 16-bit words.
    int largura = 0;
    int altura = 0;
    // Packed byte of the logical screen descriptor: table flag, colour resolution, sort flag and
    // table size.
    int campos = 0;
    int fundo = 0;
    int proporcao = 0;
    // Global colour table, three bytes per entry; d.mid gives fewer bytes if the file ends inside
    // it.
    QByteArray paleta;
    struct Extensao
    {
        // The extension's label byte, read right after the 0x21 introducer.
        int rotulo;
        // The extension's data sub-blocks, without their length bytes.
        QList<QByteArray> blocos;
        // How many image descriptors came before this extension, so a test can tell whether it
        // precedes the first image.
        int imagensAntes;
    };
    QList<Extensao> extensoes;
    struct Imagem
    {
        // Only the descriptor fields and the LZW code size are kept; pixel data is skipped.
        int x, y, largura, altura, campos, tamanhoMinimoLzw;
    };
    QList<Imagem> imagens;
    bool temTerminador = false;
    qsizetype sobra = 0; // bytes after the trailer
};

// Walks the blocks of `d`; returns an empty string, or where the structure broke.
QString analisarGif(const QByteArray &d, Gif &g)
{
    qsizetype pos = 0;
    // Returns -1 past the end instead of failing, so a truncated file surfaces as a -1 value or as
    // the "unknown block" error.
    const auto byte = [&d, &pos]() -> int {
        return pos < d.size() ? static_cast<unsigned char>(d[pos++]) : -1;
    };
    // The low byte is read into its own variable first because each byte() call advances pos,
    // which fixes the order of the two reads.
    const auto palavra = [&byte]() {
        const int baixo = byte();
        return baixo | (byte() << 8);
    };
    // Reads length-prefixed sub-blocks until a zero length byte or the end of data (byte() gives
    // -1); it returns false when a block's stated length runs past the end.
    const auto subblocos = [&d, &pos, &byte](QList<QByteArray> &blocos) {
        for (int n = byte(); n > 0; n = byte()) {
            if (pos + n > d.size())
                return false;
            blocos.append(d.mid(pos, n));
            pos += n;
        }
        return pos <= d.size();
    };

    // 13 bytes are the 6-byte header plus the 7-byte logical screen descriptor, all read below
    // without further length checks.
    if (d.size() < 13)
        return QStringLiteral("shorter than a header");
    g.cabecalho = d.left(6);
    pos = 6;
    g.largura = palavra();
    g.altura = palavra();
    g.campos = byte();
    g.fundo = byte();
    g.proporcao = byte();
    if (g.campos & 0x80) {
        // The table holds 2^(N+1) entries for the low three bits N, so N = 7 gives 3 * 256 = 768
        // bytes.
        const qsizetype tamanho = 3 * (qsizetype(2) << (g.campos & 7));
        g.paleta = d.mid(pos, tamanho);
        pos += tamanho;
    }
    // Dispatches on each block's introducer: 0x21 extension, 0x2C image descriptor, 0x3B trailer;
    // anything else stops the walk.
    for (;;) {
        const int tipo = byte();
        if (tipo == 0x21) {
            // Records the current image count before reading the blocks, so an extension that
            // precedes every image gets 0.
            Gif::Extensao e{byte(), {}, int(g.imagens.size())};
            if (!subblocos(e.blocos))
                return QStringLiteral("extension cut short");
            g.extensoes.append(e);
        } else if (tipo == 0x2C) {
            Gif::Imagem i{};
            i.x = palavra();
            i.y = palavra();
            i.largura = palavra();
            i.altura = palavra();
            i.campos = byte();
            // A local colour table is stepped over, not stored.
            if (i.campos & 0x80)
                pos += 3 * (qsizetype(2) << (i.campos & 7));
            i.tamanhoMinimoLzw = byte();
            // The image data is read only to move pos past it.
            QList<QByteArray> dados;
            if (!subblocos(dados))
                return QStringLiteral("image data cut short");
            g.imagens.append(i);
        } else if (tipo == 0x3B) {
            g.temTerminador = true;
            g.sobra = d.size() - pos;
            return {};
        } else {
            // pos - 1 is the introducer's own offset, because byte() has already advanced past it;
            // a -1 from the end of data is reported here too.
            return QStringLiteral("unknown block 0x%1 at byte %2").arg(tipo, 0, 16).arg(pos - 1);
        }
    }
}

// The colour indices of a GIF's first image, row by row, decoded by giflib.
struct Indices
{
    int largura = 0;
    int altura = 0;
    std::vector<GifByteType> valores;
    // Row-major lookup: the pixel at (x, y) is at y * largura + x.
    int operator()(int x, int y) const { return valores[std::size_t(y * largura + x)]; }
};

// Decodes through giflib, separately from Qt's reader; on any failure it returns zero sizes and no
// values.
Indices decodificar(const QString &caminho)
{
    Indices r;
    int erro = 0;
    const QByteArray nome = QFile::encodeName(caminho);
    // The custom deleter calls DGifCloseFile on every return path; a null handle from a failed
    // open is never passed to it.
    std::unique_ptr<GifFileType, void (*)(GifFileType *)> gif(
        DGifOpenFileName(nome.constData(), &erro), [](GifFileType *f) {
            int e = 0;
            DGifCloseFile(f, &e);
        });
    if (!gif || DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1)
        return r;
    // Only the first image counts; estrutura requires exactly one.
    const SavedImage &imagem = gif->SavedImages[0];
    r.largura = imagem.ImageDesc.Width;
    r.altura = imagem.ImageDesc.Height;
    // Copies largura * altura index bytes, multiplied as size_t.
    r.valores.assign(imagem.RasterBits,
                     imagem.RasterBits + std::size_t(r.largura) * std::size_t(r.altura));
    return r;
}

// One row per catalogue entry at scales 1 and 2, named after the file, e.g. "<name>" and
// "<name>@2x"; estrutura and leitura both use it.
void tabelaDeFiguras()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("escala");
    for (const EntradaCatalogo &e : catalogo)
        for (const int escala : {1, 2})
            QTest::addRow("%s%s", nomeDosArquivos(e.numero).c_str(), escala == 1 ? "" : "@2x")
                << e.numero << escala;
}

} // namespace

class TestFigurasPaginas : public QObject
{
    Q_OBJECT

private slots:
    void estrutura_data() { tabelaDeFiguras(); }
    void estrutura();
    void leitura_data() { tabelaDeFiguras(); }
    void leitura();
    void duplaNaoAmpliada_data();
    void duplaNaoAmpliada();
    void textoDaMensagem_data();
    void textoDaMensagem();
};

void TestFigurasPaginas::estrutura()
{
    QFETCH(int, numero);
    QFETCH(int, escala);
    const EntradaCatalogo &e = entradaCatalogo(numero);
    const QByteArray bytes = lerArquivo(caminhoFigura(numero, escala));
    QVERIFY2(!bytes.isEmpty(), qPrintable(caminhoFigura(numero, escala)));

    Gif g;
    const QString falha = analisarGif(bytes, g);
    QVERIFY2(falha.isEmpty(), qPrintable(falha));

    // GIF89a is required because the graphic control extension checked below belongs to that
    // version.
    QCOMPARE(g.cabecalho, QByteArray("GIF89a"));
    QCOMPARE(g.largura, e.larguraFigura * escala);
    QCOMPARE(g.altura, e.alturaFigura * escala);
    QVERIFY(g.campos & 0x80);         // global colour table
    QCOMPARE((g.campos >> 4) & 7, 7); // colour resolution 8 bits
    QCOMPARE(g.campos & 0x08, 0);     // not sorted
    QCOMPARE(g.campos & 7, 7);        // 256 entries
    QCOMPARE(g.fundo, 0);
    QCOMPARE(g.proporcao, 0);
    // 256 entries of three bytes each.
    QCOMPARE(g.paleta.size(), 768);
    // Palette entry 255 is the transparent index; pages 6 and 7 must store black there and every
    // other page white.
    const QByteArray transparente =
        numero == 6 || numero == 7 ? QByteArray(3, '\x00') : QByteArray(3, '\xff');
    // Entry 255 starts at byte 3 * 255 = 765 of the table.
    QCOMPARE(g.paleta.mid(3 * 255, 3), transparente);

    // Exactly one extension, a graphic control block (0xF9), placed before the only image.
    QCOMPARE(g.extensoes.size(), 1);
    const Gif::Extensao &controle = g.extensoes.front();
    QCOMPARE(controle.rotulo, 0xF9);
    QCOMPARE(controle.imagensAntes, 0);
    QCOMPARE(controle.blocos.size(), 1);
    // Transparent flag only (disposal 0, no user input), delay 0, transparent index 255.
    QCOMPARE(controle.blocos.front(), QByteArray("\x01\x00\x00\xff", 4));

    // A single image at the origin covering the whole logical screen.
    QCOMPARE(g.imagens.size(), 1);
    const Gif::Imagem &imagem = g.imagens.front();
    QCOMPARE(imagem.x, 0);
    QCOMPARE(imagem.y, 0);
    QCOMPARE(imagem.largura, g.largura);
    QCOMPARE(imagem.altura, g.altura);
    QCOMPARE(imagem.campos, 0x40); // interlaced, no local colour table
    // A minimum LZW code size of 8 matches the 256-entry palette.
    QCOMPARE(imagem.tamanhoMinimoLzw, 8);

    QVERIFY(g.temTerminador);
    // The trailer must be the last byte, with nothing after it.
    QCOMPARE(g.sobra, 0);
}

// Reads each picture the way the program does, through QImageReader, and checks every pixel
// against the palette entry that giflib decodes for it.
void TestFigurasPaginas::leitura()
{
    QFETCH(int, numero);
    QFETCH(int, escala);
    const EntradaCatalogo &e = entradaCatalogo(numero);
    const QString caminho = caminhoFigura(numero, escala);

    QImageReader leitor(caminho);
    QCOMPARE(leitor.format(), QByteArray("gif"));
    // Converted to ARGB32 so that pixel() gives alpha and colour in one form; a failed read stays
    // null after conversion, which the next check catches.
    const QImage lida = leitor.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!lida.isNull(), qPrintable(leitor.errorString()));
    QCOMPARE(lida.size(), QSize(e.larguraFigura, e.alturaFigura) * escala);

    const Indices indices = decodificar(caminho);
    QCOMPARE(indices.largura, lida.width());
    QCOMPARE(indices.altura, lida.height());
    // Byte 13 is where the global table starts, right after the header and screen descriptor;
    // estrutura checks that the table is there and is 768 bytes long.
    const QByteArray paleta = lerArquivo(caminho).mid(13, 768);

    qsizetype transparentes = 0;
    for (int y = 0; y < lida.height(); ++y) {
        for (int x = 0; x < lida.width(); ++x) {
            const int i = indices(x, y);
            const QRgb p = lida.pixel(x, y);
            // Index 255 must read as fully transparent, whatever colour the palette stores for it.
            if (i == 255) {
                ++transparentes;
                if (qAlpha(p) != 0)
                    QFAIL(qPrintable(
                        QStringLiteral("index 255 at %1,%2 is not transparent").arg(x).arg(y)));
                continue;
            }
            // qRgb sets alpha to 255, so any other index must come out opaque and exactly equal to
            // its palette colour.
            const QRgb esperada = qRgb(static_cast<unsigned char>(paleta[3 * i]),
                                       static_cast<unsigned char>(paleta[3 * i + 1]),
                                       static_cast<unsigned char>(paleta[3 * i + 2]));
            if (p != esperada)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 of index %3 reads as %4, not %5")
                                     .arg(x)
                                     .arg(y)
                                     .arg(i)
                                     .arg(p, 8, 16)
                                     .arg(esperada, 8, 16)));
        }
    }
    // Share of transparent pixels; a 100x100 picture with 8,500 transparent pixels gives 0.85,
    // which passes the range 0.80 to 0.93.
    const double parte = double(transparentes) / double(lida.width() * lida.height());
    QVERIFY2(parte >= 0.80 && parte <= 0.93, qPrintable(QString::number(parte)));
}

void TestFigurasPaginas::duplaNaoAmpliada_data()
{
    // One row per catalogue entry; each row compares that entry's two scales.
    QTest::addColumn<int>("numero");
    for (const EntradaCatalogo &e : catalogo)
        QTest::addRow("%s", nomeDosArquivos(e.numero).c_str()) << e.numero;
}

// The @2x picture is the page drawn again at twice the pixels: it has the 1x picture's layout,
// yet detail a 2x2 blow-up of the 1x pixels cannot show.
void TestFigurasPaginas::duplaNaoAmpliada()
{
    QFETCH(int, numero);
    const Indices simples = decodificar(caminhoFigura(numero, 1));
    const Indices dupla = decodificar(caminhoFigura(numero, 2));
    // A failed decode gives zero sizes, so this catches a missing or unreadable 1x picture.
    QVERIFY(simples.largura > 0 && simples.altura > 0);
    QCOMPARE(dupla.largura, 2 * simples.largura);
    QCOMPARE(dupla.altura, 2 * simples.altura);

    qsizetype blocosComTinta = 0;
    qsizetype blocosDesiguais = 0;
    qsizetype pintadosNaSimples = 0;
    qsizetype pintadosNasDuas = 0;
    // Each 1x pixel (x, y) is paired with the 2x2 block of the @2x picture that covers the same
    // place.
    for (int y = 0; y < simples.altura; ++y) {
        for (int x = 0; x < simples.largura; ++x) {
            const int a = dupla(2 * x, 2 * y);
            const int b = dupla(2 * x + 1, 2 * y);
            const int c = dupla(2 * x, 2 * y + 1);
            const int d = dupla(2 * x + 1, 2 * y + 1);
            // The block has ink when any of its four indices is not the transparent 255.
            const bool tinta = a != 255 || b != 255 || c != 255 || d != 255;
            blocosComTinta += tinta;
            // A plain 2x blow-up makes all four pixels of every block equal, so uneven blocks show
            // detail of their own.
            blocosDesiguais += a != b || a != c || a != d;
            // For painted 1x pixels, counts whether the matching @2x block is painted too.
            if (simples(x, y) != 255) {
                ++pintadosNaSimples;
                pintadosNasDuas += tinta;
            }
        }
    }
    // Guards the division below against a page with no painted pixel.
    QVERIFY(pintadosNaSimples > 0);
    const double mesmoDesenho = double(pintadosNasDuas) / double(pintadosNaSimples);
    // Over 95% of the 1x ink must be matched by ink in the @2x picture, meaning the same layout.
    QVERIFY2(mesmoDesenho > 0.95, qPrintable(QString::number(mesmoDesenho)));
    const double desiguais = double(blocosDesiguais) / double(blocosComTinta);
    // Over 80% of inked blocks must be uneven: with 1,000 inked blocks and 850 uneven ones the
    // ratio is 0.85, while a pixel-doubled picture scores 0.
    QVERIFY2(desiguais > 0.8, qPrintable(QString::number(desiguais)));
}

void TestFigurasPaginas::textoDaMensagem_data()
{
    // Raw file bytes, whether the parser must accept them, and the paragraph count expected when
    // it does.
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<int>("paragrafos");

    // Title line, epigraph in curly quotes followed by its source in parentheses, then a blank
    // line; the parser is asked for the title "Pais".
    const QByteArray cabeca = "Pais\n“Honra teu pai e tua mãe.” (Êx 20:12)\n\n";
    const QByteArray quatro = "Um.\n\nDois.\n\nTrês.\n\nQuatro.";
    // A single final newline is optional, as the next row shows; two newlines at the end are
    // refused.
    QTest::newRow("valida") << cabeca + quatro + "\n" << true << 4;
    QTest::newRow("semFimDeLinha") << cabeca + quatro << true << 4;
    // Four to six paragraphs are accepted; the three- and seven-paragraph rows below are refused.
    QTest::newRow("seisParagrafos") << cabeca + quatro + "\n\nCinco.\n\nSeis.\n" << true << 6;
    QTest::newRow("vazio") << QByteArray() << false << 0;
    QTest::newRow("tituloDiferente")
        << "Filhos\n“Honra teu pai e tua mãe.” (Êx 20:12)\n\n" + quatro << false << 0;
    QTest::newRow("epigrafeSemAspas")
        << "Pais\nHonra teu pai e tua mãe. (Êx 20:12)\n\n" + quatro << false << 0;
    QTest::newRow("epigrafeSemOrigem")
        << "Pais\n“Honra teu pai e tua mãe.”\n\n" + quatro << false << 0;
    QTest::newRow("terceiraLinhaNaoVazia")
        << QByteArray("Pais\n“Honra teu pai e tua mãe.” (Êx 20:12)\n") + quatro << false << 0;
    // Paragraphs must be separated by exactly one blank line: two blank lines, or none, are
    // refused.
    QTest::newRow("duasLinhasVazias") << cabeca + "Um.\n\n\nDois.\n\nTrês.\n\nQuatro.\n"
                                      << false << 0;
    QTest::newRow("paragrafosJuntos") << cabeca + "Um.\nDois.\n\nTrês.\n\nQuatro.\n" << false << 0;
    QTest::newRow("terminaComLinhaVazia") << cabeca + quatro + "\n\n" << false << 0;
    QTest::newRow("tresParagrafos") << cabeca + "Um.\n\nDois.\n\nTrês.\n" << false << 0;
    QTest::newRow("seteParagrafos") << cabeca + quatro + "\n\n5.\n\n6.\n\n7.\n" << false << 0;
    // Windows line endings are refused.
    QTest::newRow("crlf") << QByteArray(cabeca + quatro).replace("\n", "\r\n") << false << 0;
    // The lone \xe3 byte starts a multi-byte UTF-8 sequence that never completes.
    QTest::newRow("utf8Invalido") << cabeca + "Um \xe3.\n\nDois.\n\nTrês.\n\nQuatro.\n"
                                  << false << 0;
}

// Each rejected input must come back with a non-empty error message; each accepted one must come
// back split into title, quotation, source and paragraphs.
void TestFigurasPaginas::textoDaMensagem()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, valida);
    QFETCH(int, paragrafos);
    QString erro;
    const std::optional<Mensagem> m = analisarMensagem(conteudo, QStringLiteral("Pais"), erro);
    QCOMPARE(m.has_value(), valida);
    if (!valida) {
        QVERIFY(!erro.isEmpty());
        return;
    }
    QCOMPARE(m->titulo, QStringLiteral("Pais"));
    // The quotation keeps its curly quotes and the source keeps its parentheses.
    QCOMPARE(m->citacao, QStringLiteral(u"“Honra teu pai e tua mãe.”"));
    QCOMPARE(m->origem, QStringLiteral(u"(Êx 20:12)"));
    QCOMPARE(m->paragrafos.size(), paragrafos);
    // Every accepted row has at least four paragraphs, so indices 0 and 3 exist.
    QCOMPARE(m->paragrafos.first(), QStringLiteral("Um."));
    QCOMPARE(m->paragrafos[3], QStringLiteral("Quatro."));
}

QTEST_MAIN(TestFigurasPaginas)
#include "test_figuras_paginas.moc"
