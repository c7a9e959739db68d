// SPDX-License-Identifier: MIT
#include "gerador.h"

#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

// A dawn over misty hills. The About window writes white text over the top left, so the top is a
// deep night sky closed by a cloud deck whose underside glows; below it everything is pale, for
// the black, purple and blue text further down.

namespace {

// Pixel size of the picture. The coordinates hard-coded throughout this file assume it.
constexpr int largura = 446;
constexpr int altura = 385;
constexpr int dpi = 96;

// One sine term of a ridge line: height in pixels, wavelength in pixels and phase in radians.
struct Onda
{
    double amplitude;
    double comprimento;
    double fase;
};

// A ridge whose height at x is `base` plus three sine terms. Screen y grows downward, so a larger
// y is lower.
struct Serra
{
    double base;
    std::array<Onda, 3> ondas;

    double y(double x) const
    {
        double v = base;
        for (const Onda &o : ondas)
            v += o.amplitude * std::sin(2 * std::numbers::pi * x / o.comprimento + o.fase);
        return v;
    }

    QPainterPath contorno() const
    {
        // The outline starts and ends 2 px outside the image and closes below its bottom edge, so
        // antialiasing shows no edge at the borders. It samples every 2 px from x = -2 to x =
        // largura + 2.
        QPainterPath p(QPointF(-2, altura + 2));
        for (int x = -2; x <= largura + 2; x += 2)
            p.lineTo(x, y(x));
        p.lineTo(largura + 2, altura + 2);
        p.closeSubpath();
        return p;
    }
};

// A vertical gradient from y0 to y1. Outside that span Qt's default pad spread repeats the end
// colours.
QLinearGradient vertical(double y0, double y1, std::initializer_list<QGradientStop> paradas)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setStops(QGradientStops(paradas));
    return g;
}

void pintarCeuClaro(QPainter &p)
{
    // Pinkish at the top, shading to pale cream by y = 250. Above y = 60 the first colour fills.
    p.fillRect(QRect(0, 0, largura, altura), vertical(60, 250,
                                                      {{0.0, QColor(244, 204, 196)},
                                                       {0.25, QColor(250, 220, 196)},
                                                       {0.6, QColor(253, 233, 200)},
                                                       {1.0, QColor(255, 243, 216)}}));

    // A translucent glow centred just below the sun drawn in pintarSol, fading to nothing at
    // radius 240.
    QRadialGradient brilho(QPointF(352, 236), 240);
    brilho.setStops({{0.0, QColor(255, 253, 240, 255)},
                     {0.06, QColor(255, 249, 224, 235)},
                     {0.3, QColor(255, 238, 204, 110)},
                     {1.0, QColor(255, 232, 204, 0)}});
    p.fillRect(QRect(0, 0, largura, altura), brilho);

    // Thin wisps of cloud, close in tone to the sky around them.
    struct Fiapo
    {
        QPointF centro;
        double rx = 0;
        double ry = 0;
        QColor cor;
    };
    const std::array<Fiapo, 6> fiapos = {{
        {{118, 172}, 92, 6, QColor(238, 198, 200, 120)},
        {{300, 188}, 110, 5, QColor(240, 204, 204, 110)},
        {{60, 214}, 58, 4, QColor(255, 246, 236, 150)},
        {{404, 160}, 70, 5, QColor(238, 200, 204, 110)},
        {{236, 142}, 80, 4, QColor(242, 206, 206, 100)},
        {{178, 226}, 70, 3, QColor(255, 248, 238, 150)},
    }};
    // Scaling x by rx/ry turns a circle of radius ry into an rx-by-ry ellipse and stretches the
    // radial gradient with it. The gradient is solid to half the radius, then fades. save/restore
    // undo the transform for the next wisp.
    for (const Fiapo &f : fiapos) {
        p.save();
        p.translate(f.centro);
        p.scale(f.rx / f.ry, 1);
        QRadialGradient g(QPointF(0, 0), f.ry);
        QColor borda = f.cor;
        borda.setAlpha(0);
        g.setStops({{0.0, f.cor}, {0.5, f.cor}, {1.0, borda}});
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(QPointF(0, 0), f.ry, f.ry);
        p.restore();
    }
}

void pintarSol(QPainter &p)
{
    QRadialGradient sol(QPointF(352, 234), 17);
    sol.setStops({{0.0, QColor(255, 255, 248)},
                  {0.8, QColor(255, 250, 226)},
                  {1.0, QColor(255, 246, 214, 0)}});
    p.setPen(Qt::NoPen);
    p.setBrush(sol);
    // Radius 17, fading to transparent at the rim so the disc blends into the glow.
    p.drawEllipse(QPointF(352, 234), 17, 17);
}

// The lower edge of the deck: y = 93 under the white text on the left, lifting towards the
// sunrise on the right.
double baseNuvem(double x)
{
    // A smoothstep over x in [296, 446]. x = 371 gives t = 0.5 and a lift of 13, so y = 80. Left
    // of 296 it stays at 93, and at the right edge it reaches 67.
    const double t = std::clamp((x - 296) / (largura - 296), 0.0, 1.0);
    return 93 - 26 * t * t * (3 - 2 * t);
}

// How far a puff centred at x may hang below the edge of the deck: they must stay clear of the
// dark text, which starts at y = 96 from x = 208 on.
double pendor(double x)
{
    // Example: 3 px at x >= 196 and 22 px at x <= 166. x = 181 gives 3 + 19 * 0.5 = 12.5.
    return 3 + 19 * std::clamp((196 - x) / 30, 0.0, 1.0);
}

QPainterPath elipse(double cx, double cy, double rx, double ry)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

double sorteio(std::mt19937 &gerador)
{
    // A value in [0, 0.999] in steps of 0.001.
    return (gerador() % 1000) / 1000.0;
}

QPainterPath nuvemEscura()
{
    // A fixed seed makes the deck come out identical on every run.
    std::mt19937 gerador(93u);
    QPainterPath p;
    // The body of the deck: its lower edge follows baseNuvem, and its top edge is the straight
    // line from (largura + 10, 58) back to (-10, 64).
    p.moveTo(-10, 64);
    for (int x = -10; x <= largura + 10; x += 4)
        p.lineTo(x, baseNuvem(x));
    p.lineTo(largura + 10, 58);
    p.closeSubpath();

    // Puffs along the underside.
    for (double x = -8; x < largura + 10;) {
        // rx is 10 to 23. The puff's bottom lands at `baixo`, 0.4 ry plus up to 0.4 of pendor
        // below the edge. Stepping by 1.2 rx keeps neighbouring puffs overlapping.
        const double rx = 10 + gerador() % 14;
        const double centro = x + rx;
        const double ry = 3 + sorteio(gerador) * pendor(centro) * 0.6;
        const double baixo = baseNuvem(centro) + ry * 0.4 + sorteio(gerador) * pendor(centro) * 0.4;
        p = p.united(elipse(centro, baixo - ry, rx, ry));
        x += rx * 1.2;
    }
    // Billows along the top, against the night sky.
    for (double x = -12; x < largura + 10;) {
        const double rx = 16 + gerador() % 22;
        // rx is 16 to 37. The top sits 40 to 57 px down, raised by 0.08 px for each pixel past x =
        // 300.
        const double topo = 40 + gerador() % 18 - std::max(0.0, x - 300) * 0.08;
        // Kept above the underside, which lifts on the right.
        const double ry = std::min(rx * 0.6, (baseNuvem(x + 2 * rx) - 6 - topo) / 2);
        p = p.united(elipse(x + rx, topo + ry, rx, ry));
        x += rx * 1.4;
    }
    return p;
}

// Fills `forma` with its underside lit: each colour of `borda` a pixel higher than the one
// before, then the body above them. The light is stronger on the right, towards the sun.
void pintarIluminada(QPainter &p, const QPainterPath &forma, std::initializer_list<QColor> borda,
                     const QColor &sombra, const QBrush &corpo)
{
    // Each later fill covers the earlier ones except for a 1 px strip at their bottom. The first
    // colour of `borda` therefore ends up lowest, and `corpo` is drawn shifted up by as many
    // pixels as `borda` has colours.
    double dy = 0;
    for (const QColor &cor : borda) {
        // The weak tone is 70% of the way from `sombra` to the full colour. The horizontal
        // gradient holds it over the left half, then blends to the full colour by 85% of the width
        // (x ≈ 379).
        const QColor fraca =
            QColor::fromRgbF(sombra.redF() + (cor.redF() - sombra.redF()) * 0.7,
                             sombra.greenF() + (cor.greenF() - sombra.greenF()) * 0.7,
                             sombra.blueF() + (cor.blueF() - sombra.blueF()) * 0.7);
        QLinearGradient luz(0, 0, largura, 0);
        luz.setStops({{0.0, fraca}, {0.5, fraca}, {0.85, cor}, {1.0, cor}});
        p.setBrush(luz);
        p.drawPath(forma.translated(0, dy));
        dy -= 1;
    }
    p.setBrush(corpo);
    p.drawPath(forma.translated(0, dy));
}

void pintarNoite(QPainter &p)
{
    p.setPen(Qt::NoPen);
    // Only the top of it shows, above the cloud deck.
    p.fillRect(QRectF(0, 0, largura, 64),
               vertical(0, 64, {{0.0, QColor(8, 10, 34)}, {1.0, QColor(22, 24, 62)}}));

    std::mt19937 gerador(20240601u);
    // Every ninth of the 80 stars, i = 0, 9, …, 72, is a soft 5×5 glow. Alpha is 60 to 239, dimmed
    // towards the deck: at y = 45 it is halved.
    for (int i = 0; i < 80; ++i) {
        const double x = gerador() % largura;
        const double y = gerador() % 64;
        const int alfa = static_cast<int>((60 + gerador() % 180) * (1.0 - y / 90.0));
        if (i % 9 == 0) {
            QRadialGradient estrela(QPointF(x + 0.5, y + 0.5), 2.5);
            estrela.setStops({{0.0, QColor(240, 240, 255, alfa)}, {1.0, QColor(240, 240, 255, 0)}});
            p.fillRect(QRectF(x - 2, y - 2, 5, 5), estrela);
        } else {
            p.fillRect(QRectF(x, y, 1, 1), QColor(220, 222, 255, alfa));
        }
    }

    const QPainterPath nuvem = nuvemEscura();
    // The deck drawn 3 px lower in translucent warm light leaves a glow fringe below the lowest
    // lit strip.
    p.setBrush(QColor(255, 236, 200, 110));
    p.drawPath(nuvem.translated(0, 3));
    const QColor sombra(66, 46, 102);
    const QLinearGradient corpo =
        vertical(36, 118, {{0.0, QColor(34, 28, 74)}, {0.6, QColor(46, 34, 86)}, {1.0, sombra}});
    pintarIluminada(p, nuvem,
                    {QColor(255, 222, 170), QColor(250, 184, 140), QColor(220, 136, 128),
                     QColor(170, 100, 122), QColor(116, 72, 112), QColor(84, 56, 104)},
                    sombra, corpo);

    // Folds inside the deck, each a little lighter underneath.
    p.save();
    // The clip is the body as pintarIluminada drew it, shifted up by the six rim colours, so folds
    // never spill onto the lit rim.
    p.setClipPath(nuvem.translated(0, -6));
    // A generator of its own, separate from the one inside nuvemEscura.
    std::mt19937 dobras(446u);
    for (double x = -6; x < largura;) {
        const double rx = 16 + dobras() % 18;
        const double ry = 7 + dobras() % 6;
        // Each fold's centre sits 10 to 31 px plus ry above the deck's lower edge.
        const QPointF centro(x + rx, baseNuvem(x + rx) - 10 - dobras() % 22 - ry);
        p.save();
        p.translate(centro);
        p.scale(rx / ry, 1);
        // The gradient's centre is 0.7 ry below the ellipse's centre, so each fold is brightest
        // towards its bottom.
        QRadialGradient volume(QPointF(0, ry * 0.7), ry * 1.2);
        volume.setStops({{0.0, QColor(92, 64, 116, 120)}, {1.0, QColor(92, 64, 116, 0)}});
        p.setBrush(volume);
        p.drawEllipse(QPointF(0, 0), ry, ry);
        p.restore();
        // Steps of 1.2 to about 2.2 rx leave irregular gaps between folds.
        x += rx * (1.2 + sorteio(dobras));
    }
    p.restore();
}

void pintarArvore(QPainter &p, double x, double chao, double tamanho, const QColor &cor)
{
    // The trunk is 0.16 wide and 0.6 tall, in units of `tamanho`, rising from `chao`. The crown is
    // a 0.42-by-0.7 ellipse centred one `tamanho` above the ground, lit from its upper right.
    p.setBrush(cor.darker(115));
    p.drawRect(QRectF(x - tamanho * 0.08, chao - tamanho * 0.6, tamanho * 0.16, tamanho * 0.6));
    QRadialGradient copa(QPointF(x + tamanho * 0.15, chao - tamanho * 1.25), tamanho * 0.75);
    copa.setStops({{0.0, cor.lighter(108)}, {1.0, cor}});
    p.setBrush(copa);
    p.drawEllipse(QPointF(x, chao - tamanho), tamanho * 0.42, tamanho * 0.7);
}

void pintarNevoa(QPainter &p, double y, double espessura, int alfa)
{
    // A band 2 * espessura tall whose opacity peaks at `alfa` on y and fades to zero at both
    // edges.
    p.fillRect(QRectF(0, y - espessura, largura, 2 * espessura),
               vertical(y - espessura, y + espessura,
                        {{0.0, QColor(255, 250, 240, 0)},
                         {0.5, QColor(255, 250, 240, alfa)},
                         {1.0, QColor(255, 250, 240, 0)}}));
}

void pintarColinas(QPainter &p)
{
    // Ridges are painted from the farthest to the nearest, each covering the foot of the one
    // before, with a mist band between them.
    p.setPen(Qt::NoPen);

    const Serra distante{236, {{{6, 170, 0.4}, {4, 97, 2.1}, {2, 41, 0.7}}}};
    p.setBrush(vertical(224, 270, {{0.0, QColor(206, 212, 218)}, {1.0, QColor(222, 228, 222)}}));
    p.drawPath(distante.contorno());
    pintarNevoa(p, 254, 10, 80);

    const Serra media{262, {{{8, 230, 2.6}, {4, 120, 0.3}, {1.5, 37, 1.9}}}};
    p.setBrush(vertical(248, 300, {{0.0, QColor(192, 214, 186)}, {1.0, QColor(204, 224, 196)}}));
    p.drawPath(media.contorno());
    for (const double x : {38.0, 52.0, 61.0, 196.0, 208.0, 286.0, 300.0, 311.0, 420.0}) {
        // Example: x = 38 gives 7 + 2 = 9. Trees stand 2 px below the ridge line so their trunks
        // sink into it.
        const double tamanho = 7 + std::fmod(x, 3.0);
        pintarArvore(p, x, media.y(x) + 2, tamanho, QColor(174, 200, 168));
    }
    pintarNevoa(p, 282, 10, 70);

    const Serra proxima{302, {{{12, 300, 1.2}, {5, 140, 2.8}, {2, 53, 0.2}}}};
    p.setBrush(vertical(286, altura, {{0.0, QColor(170, 204, 154)}, {1.0, QColor(140, 186, 124)}}));
    p.drawPath(proxima.contorno());
    for (const double x : {112.0, 128.0, 372.0, 390.0, 404.0}) {
        // Example: x = 112 gives 13 + 0 = 13.
        const double tamanho = 13 + std::fmod(x, 4.0);
        pintarArvore(p, x, proxima.y(x) + 3, tamanho, QColor(134, 176, 122));
    }
    pintarNevoa(p, 328, 10, 40);

    const Serra campo{348, {{{7, 380, 3.0}, {3, 150, 1.1}, {1, 47, 2.2}}}};
    p.setBrush(vertical(336, altura, {{0.0, QColor(146, 190, 118)}, {1.0, QColor(118, 168, 98)}}));
    p.drawPath(campo.contorno());

    // Wild flowers in the meadow.
    std::mt19937 gerador(385446u);
    const std::array<QColor, 4> cores = {QColor(255, 250, 226, 190), QColor(255, 226, 236, 190),
                                         QColor(250, 236, 150, 190), QColor(230, 214, 250, 190)};
    // All three random draws happen before the off-image check, so a skipped flower does not shift
    // the ones after it. y lies 4 to 63 px below the meadow's line.
    for (int i = 0; i < 90; ++i) {
        const double x = gerador() % largura;
        const double y = campo.y(x) + 4 + gerador() % 60;
        const QColor &cor = cores[gerador() % cores.size()];
        if (y >= altura)
            continue;
        p.setBrush(cor);
        p.drawEllipse(QPointF(x, y), 1.0, 1.0);
    }
}

void pintarPassaros(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(150, 130, 140), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Each bird is two quadratic curves meeting at `c`, 8 px wide, near the sunrise.
    for (const QPointF c : {QPointF(384, 142), QPointF(397, 146), QPointF(409, 141)}) {
        QPainterPath asas(c + QPointF(-4, -1.5));
        asas.quadTo(c + QPointF(-2, -2.5), c);
        asas.quadTo(c + QPointF(2, -2.5), c + QPointF(4, -1.5));
        p.drawPath(asas);
    }
}

} // namespace

bool gerarSobre(const QDir & /*entrada*/, const QDir &saida)
{
    // An opaque canvas. The layers are painted back to front, and the night and its cloud deck go
    // last so they cover the top of the pale sky and its glow.
    QImage figura(largura, altura, QImage::Format_RGB32);
    // Qt's JPEG writer stores this as the JFIF density, in dots per inch.
    const int pontosPorMetro = qRound(dpi / 0.0254);
    figura.setDotsPerMeterX(pontosPorMetro);
    figura.setDotsPerMeterY(pontosPorMetro);
    {
        QPainter p(&figura);
        p.setRenderHint(QPainter::Antialiasing);
        pintarCeuClaro(p);
        pintarSol(p);
        pintarColinas(p);
        pintarPassaros(p);
        pintarNoite(p);
    }

    if (!saida.mkpath(QStringLiteral("about"))) {
        return falha(saida.filePath(QStringLiteral("about")), QStringLiteral("cannot create"));
    }
    QImageWriter escritor(saida.filePath(QStringLiteral("about/sobre.jpg")), "jpeg");
    escritor.setQuality(90);
    // The file is written without progressive scans or optimized coding.
    escritor.setProgressiveScanWrite(false);
    escritor.setOptimizedWrite(false);
    if (!escritor.write(figura)) {
        return falha(escritor.fileName(), escritor.errorString());
    }
    return true;
}
