// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// The standard 16-colour Windows palette, in VGA order: the legend of the icon's drawings.
inline constexpr std::array<QRgb, 16> paletaPadrao = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// One icon image as drawn in icon/livros-N.txt: a palette index per pixel, or -1 for a
// transparent one; row 0 on top.
struct Desenho
{
    int lado = 0;
    std::vector<int> pixels;
    int at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(lado) +
                      static_cast<std::size_t>(x)];
    }
};

// Reads a pixel map: lines starting with '#' and blank lines are comments; the rest must be `lado`
// lines of `lado` characters, each '.' or a lowercase hex digit. Says what is wrong through falha.
std::optional<Desenho> lerDesenho(const QString &caminho, int lado);

// The drawing in its palette's colours, transparent where it is transparent.
QImage imagemDoDesenho(const Desenho &desenho);
