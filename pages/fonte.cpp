// SPDX-License-Identifier: MIT
#include "pages/fonte.h"

#include <QFile>
#include <QFontDatabase>

bool Fonte::carregar(const QString &arquivo, QString &erro)
{
    if (QFontDatabase::addApplicationFont(arquivo) < 0) {
        erro = QStringLiteral("missing, or not a font Qt can load");
        return false;
    }
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly)) {
        erro = origem.errorString();
        return false;
    }
    // A same-named system font could win a QFont match, so the glyphs are taken from the file's
    // own bytes.
    if (!carregarDados(origem.readAll())) {
        erro = QStringLiteral("not a font Qt can load");
        return false;
    }
    return true;
}

bool Fonte::carregarDados(const QByteArray &dados)
{
    bruta.loadFromData(dados, 1000, QFont::PreferNoHinting);
    if (!bruta.isValid() || bruta.unitsPerEm() <= 0)
        return false;
    em = bruta.unitsPerEm();
    bruta.setPixelSize(em);
    return true;
}

QChar Fonte::semGlifo(const QString &texto) const
{
    for (const QChar c : texto)
        if (!bruta.supportsCharacter(c))
            return c;
    return {};
}

qreal Fonte::largura(const QString &texto, qreal px) const
{
    const QList<quint32> glifos = bruta.glyphIndexesForString(texto);
    qreal soma = 0;
    for (const QPointF &avanco : bruta.advancesForGlyphIndexes(
             glifos, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances))
        soma += avanco.x();
    return soma * px / em;
}

QList<qreal> Fonte::avancos(const QString &texto, qreal px) const
{
    const QList<quint32> glifos = bruta.glyphIndexesForString(texto);
    QList<qreal> lista;
    for (const QPointF &avanco : bruta.advancesForGlyphIndexes(
             glifos, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances))
        lista.append(avanco.x() * px / em);
    return lista;
}

QPainterPath Fonte::contorno(const QString &texto, qreal px, QPointF origem) const
{
    const QList<quint32> glifos = bruta.glyphIndexesForString(texto);
    const QList<QPointF> avancos = bruta.advancesForGlyphIndexes(
        glifos, QRawFont::UseDesignMetrics | QRawFont::KernedAdvances);
    const qreal escala = px / em;
    QPainterPath caminho;
    caminho.setFillRule(Qt::WindingFill);
    qreal x = 0;
    for (qsizetype i = 0; i < glifos.size(); ++i) {
        QTransform t;
        t.translate(origem.x() + x * escala, origem.y());
        t.scale(escala, escala);
        caminho.addPath(t.map(bruta.pathForGlyph(glifos[i])));
        x += avancos[i].x();
    }
    return caminho;
}
