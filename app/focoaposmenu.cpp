// SPDX-License-Identifier: MIT
#include "app/focoaposmenu.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <QWindow>

void anunciaFocoAoVoltar(QWidget *janela)
{
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, janela, [janela](QWindow *ativa) {
        QWidget *foco = QApplication::focusWidget();
        if (ativa && ativa == janela->windowHandle() && foco && janela->isAncestorOf(foco)) {
            QAccessibleEvent evento(foco, QAccessible::Focus);
            QAccessible::updateAccessibility(&evento);
        }
    });
}
