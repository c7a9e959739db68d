// SPDX-License-Identifier: MIT
#include "app/master.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Master::instancia().mostraCentrada();
    return app.exec();
}
