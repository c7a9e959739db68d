// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QPixmap>

// The page picture of page `numero`, for a screen of the given device pixel ratio: from 1.5 on,
// the picture drawn at twice the pixels, with the same logical size.
QPixmap figuraPagina(int numero, qreal razaoPixels);

// The first frame of the GIF in `dados` as the page pictures are shown: premultiplied, or opaque
// when the GIF has no transparent colour; null when it is no GIF.
QImage imagemGif(const QByteArray &dados);
