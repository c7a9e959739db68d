// SPDX-License-Identifier: MIT
#include "contornos/janelas/minimizacaowayland.h"

#include <QGuiApplication>
#include <QWindow>

bool continuaMinimizada(const QWindow *janela)
{
    // On Wayland the window's state cannot show a minimise, so the notice alone is taken as sure.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    return janela->windowStates().testFlag(Qt::WindowMinimized);
}
