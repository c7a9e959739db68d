// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>

// The page picture of page `numero`, for a screen of the given device pixel ratio: from 1.5 on,
// the picture drawn at twice the pixels, with the same logical size.
QPixmap figuraPagina(int numero, qreal razaoPixels);
