// SPDX-License-Identifier: MIT
#include "pages/caixafigura.h"

#include <QPainter>

#include <algorithm>

namespace {
// The dark blue of the stars, which the text's near black stands out from.
constexpr QRgb corMarca = qRgb(0, 0, 128);
} // namespace

CaixaFigura::CaixaFigura(QWidget *parent) : QFrame(parent)
{
    // Its own background colour, not the one of the page that holds it.
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void CaixaFigura::setFigura(const QPixmap &figura)
{
    m_figura = figura;
    update();
}

void CaixaFigura::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect dentro = contentsRect();
    p.setClipRect(dentro);
    p.drawPixmap(dentro.topLeft(), m_figura);
    if (!m_marcaLinha.isNull())
        pintaMarca(p, dentro.topLeft());
}

void CaixaFigura::setMarca(const QRectF &linha, const QRectF &caractere)
{
    m_marcaLinha = linha;
    m_marcaCaractere = caractere;
    update();
}

// A thin frame around the line and a bar under the character, in the text's own dark blue, light
// enough to leave the words as they are.
void CaixaFigura::pintaMarca(QPainter &p, QPoint origem) const
{
    p.save();
    p.translate(origem);
    p.setRenderHint(QPainter::Antialiasing);
    QColor cor(corMarca);
    cor.setAlpha(110);
    p.setPen(QPen(cor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(m_marcaLinha.adjusted(-2.5, -1.5, 2.5, 1.5));
    if (!m_marcaCaractere.isNull()) {
        cor.setAlpha(190);
        p.fillRect(QRectF(m_marcaCaractere.left(), m_marcaLinha.bottom() + 0.5,
                          std::max<qreal>(m_marcaCaractere.width(), 2), 2),
                   cor);
    }
    p.restore();
}
