// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QPixmap>

// A picture box: its background colour, then its picture at natural size from the top-left
// corner inside the border. The picture is never scaled or moved; the box never adapts to it.
class CaixaFigura : public QFrame
{
    Q_OBJECT

public:
    explicit CaixaFigura(QWidget *parent = nullptr);

    void setFigura(const QPixmap &figura);

    // The reading position's mark over the picture (pages/leituradapagina.h): the current line's
    // box and the current character's, in the picture's pixels; null rectangles for none.
    void setMarca(const QRectF &linha, const QRectF &caractere);
    QRectF marcaDaLinha() const { return m_marcaLinha; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pintaMarca(QPainter &p, QPoint origem) const;

    QPixmap m_figura;
    QRectF m_marcaLinha;
    QRectF m_marcaCaractere;
};
