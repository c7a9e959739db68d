// SPDX-License-Identifier: MIT
#pragma once

#include "pages/textodapagina.h"

#include <QObject>
#include <QRect>

#include <memory>

class CaixaFigura;
class QKeyEvent;

// The reading position in a page's text: the keys a reader moves it with while the page's picture
// box has focus (Up and Down by line, Left and Right by character, Ctrl+Right to the end of the
// next word and Ctrl+Left to the start of the one before, Home and End to the ends of the line,
// Ctrl+Home and Ctrl+End to the ends of the message), each move told to assistive technology as a
// caret move, so that a screen reader says the line, word or character reached and reads on from
// there. The menus take keys only while open, so these keys never reach the page then. A page opens
// with the position at its start. The box shows nothing of the position until the first of these
// keys; from then on it marks the current line and character, for a reader who follows with a
// magnifier.
class LeituraDaPagina : public QObject
{
    Q_OBJECT

public:
    LeituraDaPagina(CaixaFigura *caixa, int numero);

    // The one of `caixa`, or nullptr.
    static LeituraDaPagina *de(const QObject *caixa);

    // The text, read on first use.
    const TextoDaPagina &texto() const;

    int posicao() const { return m_posicao; }
    // Moves the position to `posicao`, kept within the text, and tells assistive technology.
    void posiciona(int posicao);

    // The one selection a reader's tool may make, or {-1, -1}.
    std::pair<int, int> selecao() const { return m_selecao; }
    void seleciona(int inicio, int fim);
    void desfazSelecao() { m_selecao = {-1, -1}; }

    // Where `caixa` in the picture's pixels is on the screen, in logical pixels.
    QRect naTela(const QRectF &caixa) const;
    // The point of the screen `ponto` in the picture's pixels.
    QPointF naFigura(QPoint ponto) const;

signals:
    // Right after the move was told to assistive technology, which offscreen there is none of.
    void posicaoMudou(int posicao);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool teclaDeLeitura(const QKeyEvent *tecla);
    int palavraVizinha(int passo) const;
    void marca();

    CaixaFigura *m_caixa;
    int m_numero;
    mutable std::unique_ptr<TextoDaPagina> m_texto;
    int m_posicao = 0;
    int m_coluna = -1; // kept from line to line by Up and Down
    bool m_mostrada = false;
    std::pair<int, int> m_selecao{-1, -1};
};
