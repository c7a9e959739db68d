// SPDX-License-Identifier: MIT
#include "pages/caixafigura.h"

#include <QPainter>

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
}
