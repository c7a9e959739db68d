// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>

// The page picture of page `numero`, for a screen of the given device pixel ratio, with its natural
// size in logical pixels: at ratio 1 the picture as drawn, at 2 the picture drawn at twice the
// pixels, and at any other ratio above 1 the latter smoothly resampled to the screen's pixels.
QPixmap figuraPagina(int numero, qreal razaoPixels);

// The first frame of the GIF in `dados` as the page pictures are shown: premultiplied, or opaque
// when the GIF has no transparent colour; null when it is no GIF.
QImage imagemGif(const QByteArray &dados);
