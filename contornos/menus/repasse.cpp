// SPDX-License-Identifier: MIT
#include "contornos/menus/repasse.h"

#include <QList>

// With no handler to hand on to, the filter in place is taken out for this one call, so Qt's own
// bridge gets the event instead of the filter again; then it is put back.
void repassaEvento(QAccessible::UpdateHandler seguinte, QAccessibleEvent *evento)
{
    if (seguinte) {
        seguinte(evento);
        return;
    }
    const QAccessible::UpdateHandler atual = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(atual);
}

void instalaFiltroUmaVez(QAccessible::UpdateHandler filtro, QAccessible::UpdateHandler &seguinte)
{
    // Kept for the whole process, so a second call with the same filter changes nothing.
    static QList<QAccessible::UpdateHandler> instalados;
    if (instalados.contains(filtro))
        return;
    instalados.append(filtro);
    seguinte = QAccessible::installUpdateHandler(filtro);
}
