// SPDX-License-Identifier: MIT
#include "app/master.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mensagens"));
    QApplication::setApplicationVersion(QStringLiteral(MENSAGENS_VERSAO));
    // Wayland desktops find the window's entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MENSAGENS_ID));
    Master::instancia().mostraCentrada();
    return QApplication::exec();
}
