// SPDX-License-Identifier: MIT
#include "contornos/menus/focodepassagem.h"

#include "contornos/menus/repasse.h"

#include <QAccessible>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

namespace {
// How long the menu bar must hold the focus before a reader is told of it: Qt moves on within a
// few tens of milliseconds.
constexpr int espera = 150;

QAccessible::UpdateHandler seguinte = nullptr;

// The menu bar's focus not yet told: the bar, and its item.
QPointer<QObject> barra;
int item = -1;

QTimer &relogio()
{
    static QTimer *timer = [] {
        auto *t = new QTimer(qApp);
        t->setSingleShot(true);
        t->setInterval(espera);
        QObject::connect(t, &QTimer::timeout, [] {
            auto *menus = qobject_cast<QMenuBar *>(barra.data());
            if (!menus || !menus->hasFocus())
                return;
            QAccessibleEvent evento(menus, QAccessible::Focus);
            evento.setChild(item);
            repassaEvento(seguinte, &evento);
        });
        return t;
    }();
    return *timer;
}

void filtra(QAccessibleEvent *evento)
{
    if (evento->type() != QAccessible::Focus) {
        repassaEvento(seguinte, evento);
        return;
    }
    if (qobject_cast<QMenuBar *>(evento->object())) {
        barra = evento->object();
        item = evento->child();
        relogio().start();
        return;
    }
    relogio().stop();
    repassaEvento(seguinte, evento);
}
} // namespace

void seguraFocoDePassagem()
{
    instalaFiltroUmaVez(&filtra, seguinte);
}
