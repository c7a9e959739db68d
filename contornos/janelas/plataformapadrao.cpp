// SPDX-License-Identifier: MIT
#include "contornos/janelas/plataformapadrao.h"

#include <QByteArray>

void escolhePlataformaPadrao()
{
#ifndef Q_OS_WIN
    // An empty variable counts as unset, as Qt itself takes it.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qgetenv("XDG_SESSION_TYPE") == QByteArrayLiteral("wayland"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
#endif
}
