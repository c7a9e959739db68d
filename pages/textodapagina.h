// SPDX-License-Identifier: MIT
#pragma once

#include "pages/textofalado.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <utility>
#include <vector>

// A page's message as a screen reader is given it to read, "14. Igreja Livre", the epigraph
// with its reference in words, then the paragraphs, with where each of its characters is drawn
// on the page's picture. The text is read at once, from the message the picture was drawn from;
// the picture's layout, which needs the fonts, only at the first question about a line or a
// place. Words said in place of what is drawn (a Bible reference, a cut "[…]") lie on what they
// stand for, spread over it; the blanks and breaks a reader hears between words lie where the
// words around them are.
class TextoDaPagina
{
public:
    explicit TextoDaPagina(int numero);

    // Empty when the message cannot be read.
    const QString &texto() const { return m_texto; }
    int tamanho() const { return int(m_texto.size()); }
    // What follows the number and title: the epigraph and the paragraphs.
    QString mensagem() const;

    // The drawn lines, top to bottom; each is a run of the text, ending with the blank or break
    // that follows it, so that together they hold the whole text. None when the page cannot be
    // laid out.
    int linhas() const;
    // The line that holds `posicao`; the end of the text is on the last line; -1 out of range.
    int linhaDe(int posicao) const;
    // [start, end) of line `linha` in the text.
    std::pair<int, int> trechoDaLinha(int linha) const;

    // The words as a reader's tool steps through them: each from a word's start to the next
    // word's, the blanks and signs after it included (the first also holds what comes before
    // the first word). The one that holds `posicao`, the end of the text on the last; -1 out of
    // range.
    int palavraDe(int posicao) const;
    // [start, end) of word `palavra`; {-1, -1} when there is none.
    std::pair<int, int> trechoDaPalavra(int palavra) const;

    // Where the character at `posicao` is drawn, in pixels of the picture at its natural size,
    // from its top-left corner; a null rectangle out of range.
    QRectF retangulo(int posicao) const;
    // The box of line `linha`, as the layout set it.
    QRectF caixaDaLinha(int linha) const;
    // The character drawn at `ponto` of the picture, or -1.
    int posicaoEm(QPointF ponto) const;

private:
    // What of the drawn page a character of the text stands for: characters [inicio, fim) of the
    // parte's own text, and of the box they make together, the horizontal slice [de, ate).
    struct Ligacao
    {
        int parte;
        qsizetype inicio;
        qsizetype fim;
        qreal de;
        qreal ate;
    };

    void acrescenta(const QString &dito, int parte, const QList<TextoFalado::Troca> &trocas);
    void separa(const QString &pausa);
    void diagrama() const;

    int m_numero;
    QString m_texto;
    std::vector<QString> m_partes; // each part's own text, as written in the message
    std::vector<Ligacao> m_ligacoes;

    mutable std::vector<int> m_inicioDaPalavra; // and the text's end, last
    mutable bool m_diagramado = false;
    mutable std::vector<QRectF> m_retangulos;
    mutable std::vector<int> m_linhaDe;
    mutable std::vector<int> m_inicioDaLinha;
    mutable std::vector<QRectF> m_caixas;
};
