// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleTextInterface>

class LeituraDaPagina;
class QWidget;

// A page's message as accessible text (AT-SPI's Text, UI Automation's TextPattern), for the
// page's picture box: the text a reader hears, by character, word, sentence, paragraph and drawn
// line; each character's box on the screen where the picture draws it; the reading position as
// the caret; and one selection. Line boundaries follow the picture's lines; a word runs from
// one word's start to the next's, as screen readers expect of a desktop's text; the others are
// Qt's own, from the text.
class TextoAcessivel : public QAccessibleTextInterface
{
public:
    explicit TextoAcessivel(QWidget *caixa) : m_caixa(caixa) {}

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;

    int cursorPosition() const override;
    void setCursorPosition(int position) override;

    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int *startOffset, int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int *startOffset, int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;

    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    LeituraDaPagina *leitura() const;
    // The line or word `passo` lines or words from the one at `offset`, as textAtOffset answers.
    QString trecho(int offset, QAccessible::TextBoundaryType tipo, int passo, int *startOffset,
                   int *endOffset) const;

    QWidget *m_caixa;
};
