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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_figura;
};
