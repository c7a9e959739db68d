// SPDX-License-Identifier: MIT
#include "contornos/barramento/barramentoatspi.h"

#include <QtGui/qtguiglobal.h>

void contornaEnderecoDoBarramentoAtSpi()
{
#if QT_CONFIG(accessibility_atspi_bridge) && QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Only the variable goes; the bridge then asks the session bus for the address.
    qunsetenv("AT_SPI_BUS_ADDRESS");
#endif
}
