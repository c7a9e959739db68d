// SPDX-License-Identifier: MIT
#include "pages/figurapagina.h"

#include "pages/gifentrelacado.h"
#include "pages/recursos.h"

#include <QResource>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// The pages are decoded with giflib straight from the built-in resource's bytes, into the
// format the pixmap keeps: on these pictures that is about three fifths of the work of Qt's GIF
// plugin, which matters most for the page shown at start-up.

namespace {
struct Leitura
{
    const uchar *dados = nullptr;
    qsizetype tamanho = 0;
    qsizetype posicao = 0;
};

int le(GifFileType *gif, GifByteType *destino, int quantos)
{
    auto *leitura = static_cast<Leitura *>(gif->UserData);
    const qsizetype n = std::min<qsizetype>(quantos, leitura->tamanho - leitura->posicao);
    if (n <= 0)
        return 0;
    std::memcpy(destino, leitura->dados + leitura->posicao, std::size_t(n));
    leitura->posicao += n;
    return int(n);
}

struct FechaGif
{
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
using Gif = std::unique_ptr<GifFileType, FechaGif>;

// Skips an extension, keeping the transparent index of a graphic control extension.
bool leExtensao(GifFileType *gif, int &indiceTransparente)
{
    int codigo = 0;
    GifByteType *bloco = nullptr;
    if (DGifGetExtension(gif, &codigo, &bloco) == GIF_ERROR)
        return false;
    if (codigo == GRAPHICS_EXT_FUNC_CODE && bloco) {
        GraphicsControlBlock controle;
        if (DGifExtensionToGCB(bloco[0], bloco + 1, &controle) == GIF_OK)
            indiceTransparente = controle.TransparentColor;
    }
    while (bloco) {
        if (DGifGetExtensionNext(gif, &bloco) == GIF_ERROR)
            return false;
    }
    return true;
}

// The colour table as painted: premultiplied, the transparent entry and indices past the table
// (which Qt's own GIF reader shows as transparent too) with no colour and no alpha.
using Cores = std::array<QRgb, 256>;
Cores tabelaDeCores(const ColorMapObject *mapa, int indiceTransparente)
{
    Cores cores{};
    for (int i = 0; i < mapa->ColorCount && i < 256; ++i) {
        const GifColorType &c = mapa->Colors[i];
        if (i != indiceTransparente)
            cores[std::size_t(i)] = qRgb(c.Red, c.Green, c.Blue);
    }
    return cores;
}

// One line of indices to its colours. The pages are mostly runs of their transparent
// background: eight equal indices at a time take one look-up.
void pintaLinha(const GifPixelType *indices, int largura, const Cores &cores, QRgb *destino)
{
    constexpr quint64 bytesIguais = 0x0101010101010101ULL;
    int x = 0;
    for (; x + 8 <= largura; x += 8, indices += 8, destino += 8) {
        quint64 oito = 0;
        std::memcpy(&oito, indices, sizeof oito);
        if (oito == bytesIguais * indices[0]) {
            std::fill_n(destino, 8, cores[indices[0]]);
        } else {
            destino[0] = cores[indices[0]];
            destino[1] = cores[indices[1]];
            destino[2] = cores[indices[2]];
            destino[3] = cores[indices[3]];
            destino[4] = cores[indices[4]];
            destino[5] = cores[indices[5]];
            destino[6] = cores[indices[6]];
            destino[7] = cores[indices[7]];
        }
    }
    for (; x < largura; ++x)
        *destino++ = cores[*indices++];
}

// The first frame over the logical screen, in the format a pixmap keeps (so that making the
// pixmap converts nothing); null when the data is no GIF giflib can read.
QImage decodificaGif(const uchar *dados, qsizetype tamanho)
{
    Leitura leitura{dados, tamanho, 0};
    Gif gif(DGifOpen(&leitura, le, nullptr));
    if (!gif)
        return {};

    int indiceTransparente = NO_TRANSPARENT_COLOR;
    GifRecordType tipo = UNDEFINED_RECORD_TYPE;
    do {
        if (DGifGetRecordType(gif.get(), &tipo) == GIF_ERROR)
            return {};
        if (tipo == EXTENSION_RECORD_TYPE && !leExtensao(gif.get(), indiceTransparente))
            return {};
    } while (tipo != IMAGE_DESC_RECORD_TYPE && tipo != TERMINATE_RECORD_TYPE);
    if (tipo != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) == GIF_ERROR)
        return {};

    const GifImageDesc &quadro = gif->Image;
    const ColorMapObject *mapa = quadro.ColorMap ? quadro.ColorMap : gif->SColorMap;
    if (!mapa || quadro.Width <= 0 || quadro.Height <= 0)
        return {};

    const bool transparente = indiceTransparente != NO_TRANSPARENT_COLOR;
    Cores cores = tabelaDeCores(mapa, indiceTransparente);
    if (!transparente) {
        for (QRgb &cor : cores)
            cor |= 0xff000000;
    }
    QImage imagem(gif->SWidth, gif->SHeight,
                  transparente ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (imagem.isNull())
        return {};
    uchar *const bits = imagem.bits();
    auto linhaDaImagem = [bits, bpl = imagem.bytesPerLine()](int y) {
        return reinterpret_cast<QRgb *>(bits + y * bpl);
    };

    // A frame smaller than the screen lies over transparency, or else the background colour.
    const bool telaInteira = quadro.Left == 0 && quadro.Top == 0 &&
                             quadro.Width == imagem.width() && quadro.Height == imagem.height();
    if (!telaInteira)
        imagem.fill(transparente ? 0u : cores[std::size_t(gif->SBackGroundColor & 0xff)]);
    const int x0 = std::clamp(quadro.Left, 0, imagem.width());
    const int x1 = std::clamp(quadro.Left + quadro.Width, 0, imagem.width());

    std::vector<GifPixelType> linha(std::size_t(quadro.Width));
    const bool lida = paraCadaLinhaGuardada(quadro.Height, quadro.Interlace, [&](int y) {
        if (DGifGetLine(gif.get(), linha.data(), quadro.Width) == GIF_ERROR)
            return false;
        const int yTela = quadro.Top + y;
        if (yTela >= 0 && yTela < imagem.height() && x1 > x0)
            pintaLinha(linha.data() + (x0 - quadro.Left), x1 - x0, cores,
                       linhaDaImagem(yTela) + x0);
        return true;
    });
    return lida ? imagem : QImage();
}

} // namespace

QImage imagemGif(const QByteArray &dados)
{
    return decodificaGif(reinterpret_cast<const uchar *>(dados.constData()), dados.size());
}

namespace {
// The resource's bytes are read where they lie in the program's image, without a copy.
QImage imagemDoRecurso(const QString &caminho)
{
    const QResource recurso(caminho);
    if (!recurso.isValid())
        return {};
    return imagemGif(recurso.uncompressedData());
}
} // namespace

QPixmap figuraPagina(int numero, qreal razaoPixels)
{
    if (razaoPixels <= 1.0 || qFuzzyCompare(razaoPixels, 1.0))
        return QPixmap::fromImage(imagemDoRecurso(Recursos::figura(numero)));
    QImage dupla = imagemDoRecurso(Recursos::figura2x(numero));
    if (dupla.isNull())
        return QPixmap::fromImage(imagemDoRecurso(Recursos::figura(numero)));
    if (qFuzzyCompare(razaoPixels, 2.0)) {
        dupla.setDevicePixelRatio(2.0);
        return QPixmap::fromImage(std::move(dupla));
    }
    // Any other scale takes the picture drawn at twice the pixels, resampled once to the screen's
    // pixels with smoothing, so that the painter draws it pixel for pixel: the natural size in
    // logical pixels, to the nearest screen pixel. Resized while painting, without smoothing,
    // the strokes of the letters would come out uneven.
    const QSizeF natural = QSizeF(dupla.size()) / 2.0;
    const QSize naTela = (natural * razaoPixels).toSize();
    QImage escalada = dupla.scaled(naTela, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    escalada.setDevicePixelRatio(razaoPixels);
    return QPixmap::fromImage(std::move(escalada));
}
