// SPDX-License-Identifier: MIT
#pragma once

#include "pages/catalogo.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// The only inks the pages are drawn with, and the light blue the program shows them on.
inline constexpr QRgb corTexto = qRgb(16, 16, 32);
inline constexpr QRgb corEstrelaClara = qRgb(255, 255, 255);
inline constexpr QRgb corEstrelaEscura = qRgb(0, 0, 128);
inline constexpr QRgb corFundoPrograma = QRgb(corFundoPagina) | 0xff000000u;

// Index of the transparent colour, the page's whole background.
inline constexpr int indiceTransparente = 255;

struct FiguraIndexada
{
    int largura = 0;
    int altura = 0;
    std::vector<std::uint8_t> indices; // row by row, top to bottom
    std::array<QRgb, 256> paleta{};
};

// Maps a drawing on a transparent canvas to the fixed palette: nearly transparent pixels become
// index 255 (which gets the colour `corTransparente`), the others are laid over the program's
// light blue and take the nearest of the 255 fixed colours.
FiguraIndexada indexar(const QImage &desenho, QRgb corTransparente);

// Writes `figura` as an interlaced GIF89a with a transparent index 255.
bool escreverGif(const QString &caminho, const FiguraIndexada &figura, QString &erro);
