// SPDX-License-Identifier: MIT
#pragma once

#include <QPainterPath>
#include <QRawFont>
#include <QString>

// A typeface read from one font file, measured and drawn as outlines at any pixel size, so
// that the pages come out the same whatever fonts the machine has and however it hints them.
class Fonte
{
public:
    bool carregar(const QString &arquivo, QString &erro);

    // The first character of `texto` this font has no glyph for, or a null QChar.
    QChar semGlifo(const QString &texto) const;

    qreal largura(const QString &texto, qreal px) const;
    // The outline of `texto` set at `px` pixels with the left end of its baseline at `origem`.
    QPainterPath contorno(const QString &texto, qreal px, QPointF origem) const;
    qreal ascendente(qreal px) const { return bruta.ascent() * px / em; }
    qreal descendente(qreal px) const { return bruta.descent() * px / em; }

private:
    // Loaded at one pixel per font unit, where outlines and advances are exact.
    QRawFont bruta;
    qreal em = 1;
};
