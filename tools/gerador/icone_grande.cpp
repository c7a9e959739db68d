// SPDX-License-Identifier: MIT
#include "desenho.h"
#include "gerador.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The icon as PNG files for the desktop's icon theme. At 16 and 32 px they are the two drawings
// of the ICO, pixel for pixel. At 48 and 256 px the five books of the 32 px drawing are drawn
// again as rectangles on their 32-unit grid, scaled: the outlines stay thin and every edge lands
// on a whole pixel, so the larger sizes are as crisp as the small ones.

namespace {

enum Cor : std::uint8_t
{
    preto = 0,
    marrom = 1,
    verde = 2,
    oliva = 3,
    marinho = 4,
    roxo = 5,
    branco = 15
};
enum CorViva : std::uint8_t
{
    vermelho = 9,
    lima = 10,
    amarelo = 11,
    azul = 12,
    fucsia = 13
};

// Rows [de, ate) of a book in another colour, across its whole width inside the outline.
struct Faixa
{
    int de;
    int ate;
    int cor;
    bool sobreContorno = false; // the band covers the side outlines too
};

// A book of the 32 px drawing: columns [esquerda, direita] are its outlines (shared with the next
// book), row `topo` its top outline; it stands on the shelf at row `base`. Inside, the colour
// with its last column in the darker `sombra`.
struct Livro
{
    int esquerda;
    int direita;
    int topo;
    int cor;
    int sombra;
    std::vector<Faixa> faixas;
};

constexpr int base = 26;

const std::vector<Livro> livros = {
    {2, 7, 6, vermelho, marrom, {{9, 11, amarelo}, {22, 23, amarelo}}},
    {7, 12, 3, azul, marinho, {{6, 8, branco}, {22, 23, branco}}},
    {12, 17, 9, lima, verde, {{12, 14, preto, true}, {22, 23, preto, true}}},
    {17, 22, 5, fucsia, roxo, {{8, 10, amarelo}, {22, 23, amarelo}}},
    {22, 29, 7, amarelo, oliva, {{10, 12, marrom}, {22, 23, marrom}}},
};

// The shelf: rows [de, ate) across columns 1 to 30.
const std::vector<Faixa> prateleira = {{26, 27, oliva}, {27, 29, marrom}, {29, 30, preto}};

QImage desenhoGrande(int lado)
{
    const double escala = lado / 32.0;
    // A grid line in pixels; an outline column becomes a line `traco` pixels wide at its centre.
    const auto px = [escala](double v) { return qRound(v * escala); };
    const int traco = qMax(1, qRound(escala / 2));
    const auto contorno = [&](int coluna) { return px(coluna + 0.5) - traco / 2; };

    QImage imagem(lado, lado, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    const auto pinta = [&p](int x0, int y0, int x1, int y1, int cor) {
        p.fillRect(QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)),
                   QColor::fromRgb(paletaPadrao[static_cast<std::size_t>(cor)]));
    };

    for (const Livro &l : livros) {
        const int esquerda = contorno(l.esquerda);
        const int direita = contorno(l.direita) + traco;
        const int topo = contorno(l.topo);
        const int chao = px(base);
        pinta(esquerda, topo, direita, chao, preto);
        const int dentroE = esquerda + traco;
        const int dentroD = direita - traco;
        const int sombra = px(l.direita - 1);
        pinta(dentroE, topo + traco, sombra, chao, l.cor);
        pinta(sombra, topo + traco, dentroD, chao, l.sombra);
        for (const Faixa &f : l.faixas) {
            if (f.sobreContorno)
                pinta(esquerda, px(f.de), direita, px(f.ate), f.cor);
            else
                pinta(dentroE, px(f.de), dentroD, px(f.ate), f.cor);
        }
    }
    for (const Faixa &f : prateleira)
        pinta(px(1), px(f.de), px(31), px(f.ate), f.cor);
    return imagem;
}

bool grava(const QImage &imagem, const QString &caminho)
{
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || !imagem.save(&arquivo, "PNG") || !arquivo.commit()) {
        return falha(caminho, arquivo.errorString());
    }
    return true;
}

} // namespace

bool gerarIconeGrande(const QDir &entrada, const QDir &saida)
{
    if (!saida.mkpath(QStringLiteral("icon"))) {
        return falha(saida.filePath(QStringLiteral("icon")), QStringLiteral("cannot create"));
    }
    const auto nome = [&saida](int lado) {
        return saida.filePath(QStringLiteral("icon/mensagens-%1.png").arg(lado));
    };
    for (const int lado : {16, 32}) {
        const auto desenho =
            lerDesenho(entrada.filePath(QStringLiteral("icon/livros-%1.txt").arg(lado)), lado);
        if (!desenho || !grava(imagemDoDesenho(*desenho), nome(lado)))
            return false;
    }
    return std::ranges::all_of(std::array{48, 256},
                               [&](int lado) { return grava(desenhoGrande(lado), nome(lado)); });
}
