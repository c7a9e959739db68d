// SPDX-License-Identifier: MIT
#include "pages/figurapagina.h"

#include "pages/recursos.h"

QPixmap figuraPagina(int numero, qreal razaoPixels)
{
    if (razaoPixels >= 1.5) {
        QPixmap dupla(Recursos::figura2x(numero));
        if (!dupla.isNull()) {
            dupla.setDevicePixelRatio(2.0);
            return dupla;
        }
    }
    return QPixmap(Recursos::figura(numero));
}
