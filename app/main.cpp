// SPDX-License-Identifier: MIT
#include "app/acessibilidade.h"
#include "app/master.h"
#include "app/versao.h"
#include "contornos/barramento/barramentoatspi.h"
#include "contornos/barramento/guardaatspi.h"
#include "contornos/janelas/plataformapadrao.h"

#include <QApplication>
#include <QLocale>

#include <algorithm>

// The start, in the order it happens.
int main(int argc, char *argv[])
{
    // The environment, which Qt reads as the application starts: the platform where a Wayland
    // session offers X11 too, and the accessibility bus's address for Qt 6.4's bridge.
    escolhePlataformaPadrao();
    contornaEnderecoDoBarramentoAtSpi();

    // The application. The program takes no command line, and Qt sees none either: its own
    // options would change the caption, the size and the look. Qt gets the program's name alone.
    int argcQt = std::min(argc, 1);
    char *argvQt[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(argcQt, argvQt);
    QApplication::setApplicationName(QStringLiteral("mensagens"));
    QApplication::setApplicationVersion(QStringLiteral(MENSAGENS_VERSAO));
    // Wayland desktops find the window's entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MENSAGENS_ID));
    // Every text of the program is Brazilian Portuguese, whatever the desktop's language; Qt's
    // accessibility bridge gives this locale to assistive technology as the application's.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // The guard in front of Qt's bridge on the accessibility bus.
    guardaPonteAtSpi();

    // Accessibility, before any window: the program's accessible objects.
    instalaAcessibilidade();

    // The frame, with its menus, which opens today's page.
    Master::cria().mostraCentrada();
    const int status = QApplication::exec();
    // The windows go before the application object they were made with.
    Master::descarta();
    return status;
}
