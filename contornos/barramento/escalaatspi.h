// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Qt's AT-SPI bridge hands a text's character boxes to the reader's tools as the accessible text
// gives them, in Qt's logical pixels (AtSpiAdaptor::getCharacterExtents and getRangeExtents,
// src/gui/accessible/linux/atspiadaptor.cpp, still so in Qt 6.8.2 and later qtbase), while it
// scales every object's own box to the screen's pixels: on a screen scaled by Qt
// (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) a magnifier or Orca's flat review would look for a
// page's lines at half their place. Where Qt speaks AT-SPI these turn a box on the screen from
// the one into the other, and a point the other way, as Qt's own high-DPI scaling does (the
// screen's origin kept, the rest scaled); elsewhere they give back what they are given (the
// Windows bridge scales the boxes itself). Remove this file, and its two calls in
// pages/textoacessivel.cpp, once the bridge scales the text's boxes as it scales the objects'
// (e2e leitor_de_tela_texto_2x shows whether it does).
QRect paraPixelsDaTela(const QRect &logico, const QWidget *widget);
QPoint dePixelsDaTela(const QPoint &nativo, const QWidget *widget);
