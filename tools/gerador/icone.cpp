// SPDX-License-Identifier: MIT
#include "desenho.h"
#include "gerador.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Writes icon/mensagens.ico by hand from the 32 px and 16 px drawings. u8, u16 and u32 append
// little-endian integers. imagemBmp builds each image as a 4-bit palette bitmap with no file
// header: a BITMAPINFOHEADER, the 16-entry palette, the colour rows, then the 1-bit mask.
// gerarIcone writes the 6-byte directory header and one 16-byte entry per image, then the images
// in the same order, each entry's offset counted from the sizes of the images before it.
void u8(QByteArray &b, int v)
{
    b.append(static_cast<char>(v & 0xFF));
}

void u16(QByteArray &b, int v)
{
    u8(b, v);
    u8(b, v >> 8);
}

void u32(QByteArray &b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        u8(b, static_cast<int>(v >> (8 * i)));
}

int linhaAlinhada(int bits)
{
    // Bitmap rows are padded to a multiple of 4 bytes. A 32 px colour row is 128 bits, or 16
    // bytes; a 16 px mask row is 16 bits, padded to 4 bytes.
    return (bits + 31) / 32 * 4;
}

// BITMAPINFOHEADER, palette, 4-bit colour rows and the 1-bit AND mask, both bottom-up.
QByteArray imagemBmp(const Desenho &d)
{
    const int bytesCor = linhaAlinhada(d.lado * 4);
    const int bytesMascara = linhaAlinhada(d.lado);
    QByteArray b;
    u32(b, 40);
    u32(b, static_cast<std::uint32_t>(d.lado));
    u32(b, static_cast<std::uint32_t>(2 * d.lado)); // colour rows and mask rows together
    u16(b, 1);
    u16(b, 4);
    u32(b, 0); // BI_RGB
    // Size of the pixel data. For 32 px that is (16 + 4) * 32 = 640 bytes.
    u32(b, static_cast<std::uint32_t>((bytesCor + bytesMascara) * d.lado));
    u32(b, 0);
    u32(b, 0);
    u32(b, 0); // 0 colours used means all 16
    u32(b, 0);
    for (const QRgb rgb : paletaPadrao)
        u32(b,
            rgb & 0xFFFFFF); // RGBQUAD is blue, green, red, 0 in memory: 0x00RRGGBB little-endian

    // Rows are stored bottom-up, so the drawing's last row is written first.
    for (int y = d.lado - 1; y >= 0; --y) {
        QByteArray linha(bytesCor, '\0');
        for (int x = 0; x < d.lado; ++x) {
            // A transparent pixel is black under a set mask bit, so the screen shows through.
            const int indice = d.at(x, y) < 0 ? 0 : d.at(x, y);
            // An even x goes in the high nibble and an odd x in the low one, so the leftmost pixel
            // leads each byte. For example, index 9 at x = 2 sets byte 1 to 0x90.
            linha[x / 2] = static_cast<char>(linha[x / 2] | (x % 2 ? indice : indice << 4));
        }
        b.append(linha);
    }
    for (int y = d.lado - 1; y >= 0; --y) {
        QByteArray linha(bytesMascara, '\0');
        for (int x = 0; x < d.lado; ++x)
            if (d.at(x, y) < 0)
                linha[x / 8] = static_cast<char>(linha[x / 8] | (0x80 >> (x % 8)));
        b.append(linha);
    }
    return b;
}

} // namespace

bool gerarIcone(const QDir &entrada, const QDir &saida)
{
    std::vector<Desenho> desenhos;
    // The order 32 then 16 fixes the order of both the directory entries and the image data.
    // lerDesenho has already reported any read failure.
    for (const int lado : {32, 16}) {
        auto desenho =
            lerDesenho(entrada.filePath(QStringLiteral("icon/livros-%1.txt").arg(lado)), lado);
        if (!desenho)
            return false;
        desenhos.push_back(std::move(*desenho));
    }

    std::vector<QByteArray> imagens;
    imagens.reserve(desenhos.size());
    for (const Desenho &d : desenhos)
        imagens.push_back(imagemBmp(d));

    QByteArray ico;
    u16(ico, 0);
    u16(ico, 1); // icon, not cursor
    u16(ico, static_cast<int>(imagens.size()));
    // The first image starts after the 6-byte header and one 16-byte entry per image, which is 38
    // for two images. Each later offset adds the size of the image before it.
    std::uint32_t posicao = 6 + 16 * static_cast<std::uint32_t>(imagens.size());
    for (std::size_t i = 0; i < imagens.size(); ++i) {
        // Width and height take one byte each, and 16 and 32 both fit.
        u8(ico, desenhos[i].lado);
        u8(ico, desenhos[i].lado);
        // 16 palette colours, followed by a reserved 0 byte, 1 plane and 4 bits per pixel.
        u8(ico, static_cast<int>(paletaPadrao.size()));
        u8(ico, 0);
        u16(ico, 1);
        u16(ico, 4);
        u32(ico, static_cast<std::uint32_t>(imagens[i].size()));
        u32(ico, posicao);
        posicao += static_cast<std::uint32_t>(imagens[i].size());
    }
    for (const QByteArray &imagem : imagens)
        ico.append(imagem);

    if (!saida.mkpath(QStringLiteral("icon"))) {
        return falha(saida.filePath(QStringLiteral("icon")), QStringLiteral("cannot create"));
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier icon in
    // place.
    QSaveFile arquivo(saida.filePath(QStringLiteral("icon/mensagens.ico")));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(ico) != ico.size() ||
        !arquivo.commit()) {
        return falha(arquivo.fileName(), arquivo.errorString());
    }
    return true;
}
