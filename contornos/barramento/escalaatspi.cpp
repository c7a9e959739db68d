// SPDX-License-Identifier: MIT
#include "contornos/barramento/escalaatspi.h"

#include <QScreen>
#include <QWidget>
#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(accessibility_atspi_bridge)

namespace {
// A screen's top-left corner and its device pixel ratio; the default, no origin and ratio 1,
// leaves any point as it is.
struct Escala
{
    QPoint origem;
    qreal fator = 1;
};

Escala escalaDe(const QWidget *widget)
{
    if (!widget || !widget->screen())
        return {};
    return {widget->screen()->geometry().topLeft(), widget->devicePixelRatioF()};
}
} // namespace

QRect paraPixelsDaTela(const QRect &logico, const QWidget *widget)
{
    const Escala e = escalaDe(widget);
    if (logico.isNull() || e.fator == 1)
        return logico;
    // The offset from the screen's corner is scaled, not the global position: logical (1100,50) on
    // a screen at (1000,0) with ratio 2 gives (1200,100), size doubled.
    const QRectF nativo((QPointF(logico.topLeft() - e.origem)) * e.fator + QPointF(e.origem),
                        QSizeF(logico.size()) * e.fator);
    // Rounds outward to whole pixels, so a fractional ratio never shrinks the rectangle.
    return nativo.toAlignedRect();
}

QPoint dePixelsDaTela(const QPoint &nativo, const QWidget *widget)
{
    const Escala e = escalaDe(widget);
    // The inverse: the offset from the screen's corner is divided by the ratio and rounded to the
    // nearest point.
    return (QPointF(nativo - e.origem) / e.fator).toPoint() + e.origem;
}

#else

QRect paraPixelsDaTela(const QRect &logico, const QWidget *)
{
    return logico;
}

QPoint dePixelsDaTela(const QPoint &nativo, const QWidget *)
{
    return nativo;
}

#endif
