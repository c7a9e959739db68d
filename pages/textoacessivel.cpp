// SPDX-License-Identifier: MIT
#include "pages/textoacessivel.h"

#include "contornos/barramento/escalaatspi.h"
#include "pages/leituradapagina.h"

#include <QWidget>

#include <tuple>

// Looked up afresh on each call among the box's direct children. Every method below falls back to
// an empty or zero answer when the box has none.
LeituraDaPagina *TextoAcessivel::leitura() const
{
    return LeituraDaPagina::de(m_caixa);
}

void TextoAcessivel::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // The outputs stay 0, 0 unless index 0 is asked for and a selection exists. A first value
    // below 0 is the {-1, -1} mark of no selection.
    if (LeituraDaPagina *l = leitura(); l && selectionIndex == 0 && l->selecao().first >= 0)
        std::tie(*startOffset, *endOffset) = l->selecao();
}

int TextoAcessivel::selectionCount() const
{
    const LeituraDaPagina *l = leitura();
    return l && l->selecao().first >= 0 ? 1 : 0;
}

void TextoAcessivel::addSelection(int startOffset, int endOffset)
{
    // Adds a selection only when none exists, so there is never more than one. setSelection
    // replaces the one there is.
    if (LeituraDaPagina *l = leitura(); l && l->selecao().first < 0)
        l->seleciona(startOffset, endOffset);
}

void TextoAcessivel::removeSelection(int selectionIndex)
{
    if (LeituraDaPagina *l = leitura(); l && selectionIndex == 0)
        l->desfazSelecao();
}

void TextoAcessivel::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (LeituraDaPagina *l = leitura(); l && selectionIndex == 0)
        l->seleciona(startOffset, endOffset);
}

int TextoAcessivel::cursorPosition() const
{
    const LeituraDaPagina *l = leitura();
    return l ? l->posicao() : 0;
}

void TextoAcessivel::setCursorPosition(int position)
{
    // posiciona keeps the offset within the text and announces the move as a caret event.
    if (LeituraDaPagina *l = leitura())
        l->posiciona(position);
}

QString TextoAcessivel::text(int startOffset, int endOffset) const
{
    const LeituraDaPagina *l = leitura();
    // A negative start or an end before the start yields nothing. An end past the text is cut
    // short by mid.
    if (!l || startOffset < 0 || endOffset < startOffset)
        return {};
    return l->texto().texto().mid(startOffset, endOffset - startOffset);
}

int TextoAcessivel::characterCount() const
{
    const LeituraDaPagina *l = leitura();
    return l ? l->texto().tamanho() : 0;
}

QString TextoAcessivel::trecho(int offset, QAccessible::TextBoundaryType tipo, int passo,
                               int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = -1;
    const LeituraDaPagina *l = leitura();
    if (!l)
        return {};
    const TextoDaPagina &t = l->texto();
    // -1 stands for the end of the text.
    if (offset == -1)
        offset = t.tamanho();
    const bool porLinha = tipo == QAccessible::LineBoundary;
    const int indice = porLinha ? t.linhaDe(offset) : t.palavraDe(offset);
    if (indice < 0)
        return {};
    const auto [inicio, fim] =
        porLinha ? t.trechoDaLinha(indice + passo) : t.trechoDaPalavra(indice + passo);
    if (inicio < 0)
        return {};
    *startOffset = inicio;
    *endOffset = fim;
    return t.texto().mid(inicio, fim - inicio);
}

namespace {
bool propria(QAccessible::TextBoundaryType tipo)
{
    // Only drawn lines and words are answered here. Characters, sentences and paragraphs go to
    // Qt's default implementation, which works from text().
    return tipo == QAccessible::LineBoundary || tipo == QAccessible::WordBoundary;
}
} // namespace

QString TextoAcessivel::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    if (propria(boundaryType))
        return trecho(offset, boundaryType, -1, startOffset, endOffset);
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString TextoAcessivel::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    if (propria(boundaryType))
        return trecho(offset, boundaryType, 1, startOffset, endOffset);
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString TextoAcessivel::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int *startOffset, int *endOffset) const
{
    if (propria(boundaryType))
        return trecho(offset, boundaryType, 0, startOffset, endOffset);
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

QRect TextoAcessivel::characterRect(int offset) const
{
    const LeituraDaPagina *l = leitura();
    // An offset outside the text gives a null box, which naTela turns into an empty rectangle.
    return l ? paraPixelsDaTela(l->naTela(l->texto().retangulo(offset)), m_caixa) : QRect();
}

int TextoAcessivel::offsetAtPoint(const QPoint &point) const
{
    const LeituraDaPagina *l = leitura();
    // Gives -1 when the point falls on no drawn character.
    return l ? l->texto().posicaoEm(l->naFigura(dePixelsDaTela(point, m_caixa))) : -1;
}

// The picture is never scrolled: it is drawn from the box's top-left corner, whatever its size.
void TextoAcessivel::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

// One run of plain text: the picture's faces are not told.
QString TextoAcessivel::attributes(int offset, int *startOffset, int *endOffset) const
{
    const int tamanho = characterCount();
    // An offset from 0 up to the length itself counts as inside, and the whole text is then one
    // run.
    const bool dentro = offset >= 0 && offset <= tamanho;
    *startOffset = dentro ? 0 : -1;
    *endOffset = dentro ? tamanho : -1;
    return {};
}
