// SPDX-License-Identifier: MIT
#include "contornos/barramento/barramentoatspi.h"
#include "contornos/barramento/guardaatspi.h"
#include "app/master.h"
#include "contornos/janelas/plataformapadrao.h"
#include "app/versao.h"

#include <QApplication>
#include <QLocale>

#include <algorithm>

int main(int argc, char *argv[])
{
    // The program takes no command line, and Qt sees none either: its own options would change
    // the caption, the size and the look. Qt gets the program's name alone.
    int argcQt = std::min(argc, 1);
    char *argvQt[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    escolhePlataformaPadrao();
    contornaEnderecoDoBarramentoAtSpi();
    QApplication app(argcQt, argvQt);
    QApplication::setApplicationName(QStringLiteral("mensagens"));
    QApplication::setApplicationVersion(QStringLiteral(MENSAGENS_VERSAO));
    // Wayland desktops find the window's entry, and so its icon, by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(MENSAGENS_ID));
    guardaPonteAtSpi();
    // Every text of the program is Brazilian Portuguese, whatever the desktop's language; Qt's
    // accessibility bridge gives this locale to assistive technology as the application's.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Master::instancia().mostraCentrada();
    const int status = QApplication::exec();
    // The windows go before the application object they were made with.
    Master::descarta();
    return status;
}
