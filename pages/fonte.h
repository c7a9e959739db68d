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
    // From a font file, which must also be one Qt's font database takes.
    bool carregar(const QString &arquivo, QString &erro);
    // From a font file's bytes, as the program reads its own from its resources.
    bool carregarDados(const QByteArray &dados);

    // The first character of `texto` this font has no glyph for, or a null QChar.
    QChar semGlifo(const QString &texto) const;

    qreal largura(const QString &texto, qreal px) const;
    // How far each character of `texto` moves the pen, kerning included: the same advances that
    // largura adds up and contorno sets the glyphs by.
    QList<qreal> avancos(const QString &texto, qreal px) const;
    // The outline of `texto` set at `px` pixels with the left end of its baseline at `origem`.
    QPainterPath contorno(const QString &texto, qreal px, QPointF origem) const;
    qreal ascendente(qreal px) const { return bruta.ascent() * px / em; }
    qreal descendente(qreal px) const { return bruta.descent() * px / em; }

private:
    // Loaded at one pixel per font unit, where outlines and advances are exact.
    QRawFont bruta;
    qreal em = 1;
};
