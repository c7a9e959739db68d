// SPDX-License-Identifier: MIT
#pragma once

#include "pages/fonte.h"

#include <QRectF>
#include <QString>

#include <vector>

struct Mensagem;

// The three faces a page is set in.
struct Fontes
{
    Fonte regular;
    Fonte negrito;
    Fonte italico;
};

// What of the message a word belongs to; every paragraph is one more after Paragrafo.
enum ParteDaPagina : int
{
    Numero,
    Titulo,
    Citacao,
    Origem,
    Paragrafo
};

// One word as the page sets it: its text as drawn (the title in capitals, the epigraph's source
// with no-break spaces), its face and size, and the left end of its baseline, in pixels of the
// 1x picture.
struct PalavraAssentada
{
    QString texto;
    const Fonte *fonte;
    qreal px;
    QPointF origem;
    int parte; // a ParteDaPagina, Paragrafo + n for the (n+1)th paragraph
    int linha; // index into Diagramacao::linhas
};

// A page's layout: every word in reading order, and every line's box, ascender to descender,
// top to bottom. Both the picture generator, which draws it, and the program, which tells a
// screen reader where each character is, take it from here.
struct Diagramacao
{
    std::vector<PalavraAssentada> palavras;
    std::vector<QRectF> linhas;
};

// Lays out message `numero`, `m`, on a picture of `largura` x `altura`: the day number, the title,
// the epigraph, then the text down to the bottom edge, at the largest size that fits, with what
// is left over spread between the lines. On a message that cannot fit it returns false and says
// why in `erro`.
bool diagramar(Diagramacao &pagina, int largura, int altura, int numero, const Mensagem &m,
               const Fontes &f, QString &erro);

// The left and right strips of a page that its text keeps clear, in pixels of the 1x picture.
inline constexpr qreal margemDaPagina = 22;
