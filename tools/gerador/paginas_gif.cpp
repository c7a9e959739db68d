// SPDX-License-Identifier: MIT
#include "paginas_gif.h"

#include "pages/gifentrelacado.h"

#include <QSaveFile>

#include <gif_lib.h>

#include <algorithm>
#include <unordered_map>

namespace {

// Anti-aliasing fringes fainter than this stay out of the picture, so that the program's
// background shows through them unchanged.
constexpr int alfaMinimo = 48;

// A ramp of `passos` colours from just off the light blue to `tinta` itself, in the order the
// ink would cover the light blue.
void acrescentarRampa(std::vector<QRgb> &paleta, QRgb tinta, int passos)
{
    // Rounds to the nearest integer. k runs from 1, so the light blue itself is never an entry,
    // and k = passos gives exactly `cor` because passos/2 is less than passos.
    const auto mistura = [passos](int fundo, int cor, int k) {
        return (fundo * (passos - k) + cor * k + passos / 2) / passos;
    };
    for (int k = 1; k <= passos; ++k)
        paleta.push_back(qRgb(mistura(qRed(corFundoPrograma), qRed(tinta), k),
                              mistura(qGreen(corFundoPrograma), qGreen(tinta), k),
                              mistura(qBlue(corFundoPrograma), qBlue(tinta), k)));
}

// The three ramps hold 127 + 64 + 64 = 255 entries (indices 0 to 254), which leaves index 255 for
// the transparent colour. Each ramp ends on its ink.
std::vector<QRgb> paletaFixa()
{
    std::vector<QRgb> paleta;
    acrescentarRampa(paleta, corTexto, 127);
    acrescentarRampa(paleta, corEstrelaClara, 64);
    acrescentarRampa(paleta, corEstrelaEscura, 64);
    return paleta;
}

// Squared RGB distance. It is only compared, never shown, so the square root is skipped.
int distancia(QRgb a, QRgb b)
{
    const int r = qRed(a) - qRed(b);
    const int g = qGreen(a) - qGreen(b);
    const int bl = qBlue(a) - qBlue(b);
    return r * r + g * g + bl * bl;
}

// giflib's output callback. It appends each chunk to the QByteArray given as UserData to EGifOpen
// and returns the full length, so giflib treats every write as complete.
int saidaEmMemoria(GifFileType *gif, const GifByteType *dados, int tamanho)
{
    static_cast<QByteArray *>(gif->UserData)
        ->append(reinterpret_cast<const char *>(dados), tamanho);
    return tamanho;
}

} // namespace

FiguraIndexada indexar(const QImage &desenho, QRgb corTransparente)
{
    // In premultiplied form the colour channels are already scaled by alpha, which is why laying a
    // pixel over the background below only adds (255 - alfa) of the background.
    const QImage origem = desenho.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const std::vector<QRgb> fixa = paletaFixa();
    // Both checks tie the 255 fixed colours to the one free slot at index 255.
    static_assert(indiceTransparente == 255);
    Q_ASSERT(fixa.size() == 255);

    FiguraIndexada figura;
    figura.largura = origem.width();
    figura.altura = origem.height();
    std::ranges::copy(fixa, figura.paleta.begin());
    figura.paleta[indiceTransparente] = corTransparente;
    figura.indices.reserve(std::size_t(figura.largura) * std::size_t(figura.altura));

    // Caches each distinct composited colour's nearest index, so the 255-entry search runs once
    // per colour, not once per pixel.
    std::unordered_map<QRgb, std::uint8_t> proximo;
    for (int y = 0; y < figura.altura; ++y) {
        const auto *linha = reinterpret_cast<const QRgb *>(origem.constScanLine(y));
        for (int x = 0; x < figura.largura; ++x) {
            const QRgb p = linha[x];
            const int alfa = qAlpha(p);
            if (alfa < alfaMinimo) {
                figura.indices.push_back(indiceTransparente);
                continue;
            }
            // Example: alfa 128, premultiplied channel 64, background channel 200 gives 64 + (127
            // * 200 + 127) / 255 = 164. The min keeps rounding from passing 255.
            const auto sobreFundo = [alfa](int cor, int fundo) {
                return std::min(255, cor + ((255 - alfa) * fundo + 127) / 255);
            };
            const QRgb composta = qRgb(sobreFundo(qRed(p), qRed(corFundoPrograma)),
                                       sobreFundo(qGreen(p), qGreen(corFundoPrograma)),
                                       sobreFundo(qBlue(p), qBlue(corFundoPrograma)));
            // try_emplace stores a placeholder 0 only when the colour is new. The strict < in the
            // search then makes ties go to the lowest index.
            auto [onde, novo] = proximo.try_emplace(composta, 0);
            if (novo) {
                int melhor = 0;
                for (int i = 1; i < int(fixa.size()); ++i)
                    if (distancia(fixa[std::size_t(i)], composta) <
                        distancia(fixa[std::size_t(melhor)], composta))
                        melhor = i;
                onde->second = std::uint8_t(melhor);
            }
            figura.indices.push_back(onde->second);
        }
    }
    return figura;
}

// The whole GIF is built in memory first, so a giflib failure leaves the destination untouched.
bool escreverGif(const QString &caminho, const FiguraIndexada &figura, QString &erro)
{
    QByteArray bytes;
    int codigo = 0;
    GifFileType *gif = EGifOpen(&bytes, saidaEmMemoria, &codigo);
    if (!gif) {
        erro = QString::fromUtf8(GifErrorString(codigo));
        return false;
    }
    // Asks for GIF89a, which the graphics control extension carrying the transparent index needs.
    EGifSetGifVersion(gif, true);

    std::array<GifColorType, 256> cores{};
    for (std::size_t i = 0; i < cores.size(); ++i)
        cores[i] = {GifByteType(qRed(figura.paleta[i])), GifByteType(qGreen(figura.paleta[i])),
                    GifByteType(qBlue(figura.paleta[i]))};
    // mapa may be null here. The && chain below checks for that before the screen descriptor uses
    // it.
    ColorMapObject *mapa = GifMakeMapObject(int(cores.size()), cores.data());

    // Transparent colour flag, disposal 0, no user input; delay 0; transparent index.
    const GifByteType controle[4] = {0x01, 0, 0, GifByteType(indiceTransparente)};

    // Colour resolution 8, background index 0. Each step runs only if every earlier one succeeded.
    bool ok = mapa && EGifPutScreenDesc(gif, figura.largura, figura.altura, 8, 0, mapa) == GIF_OK;
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof controle, controle) == GIF_OK;
    // true marks the image interlaced. nullptr means no local colour map, so the global 256-colour
    // one applies.
    ok = ok && EGifPutImageDesc(gif, 0, 0, figura.largura, figura.altura, true, nullptr) == GIF_OK;

    // giflib takes the rows of an interlaced image in the order they are stored.
    std::vector<GifPixelType> linha(std::size_t(figura.largura));
    // Each row is copied into `linha` because EGifPutLine takes a non-const pointer and `figura`
    // is const.
    ok = ok && paraCadaLinhaGuardada(figura.altura, true, [&](int y) {
             const auto primeiro = figura.indices.begin() + std::ptrdiff_t(y) * figura.largura;
             std::copy(primeiro, primeiro + figura.largura, linha.begin());
             return EGifPutLine(gif, linha.data(), figura.largura) == GIF_OK;
         });
    if (!ok)
        erro = QString::fromUtf8(GifErrorString(gif->Error));
    GifFreeMapObject(mapa);
    // A close error is recorded only when nothing failed earlier, so the first error message is
    // the one kept.
    if (EGifCloseFile(gif, &codigo) != GIF_OK && ok) {
        erro = QString::fromUtf8(GifErrorString(codigo));
        ok = false;
    }
    if (!ok)
        return false;

    // QSaveFile writes to a temporary file and only replaces `caminho` on commit, so a failed
    // write leaves any old file intact.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() ||
        !arquivo.commit()) {
        erro = arquivo.errorString();
        return false;
    }
    return true;
}
