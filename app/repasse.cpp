// SPDX-License-Identifier: MIT
#include "app/repasse.h"

void repassaEvento(QAccessible::UpdateHandler seguinte, QAccessibleEvent *evento)
{
    if (seguinte) {
        seguinte(evento);
        return;
    }
    // Qt's updateAccessibility hands events to whatever handler is installed; this filter is
    // removed for the one call so the event doesn't come straight back, then restored.
    const QAccessible::UpdateHandler atual = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(evento);
    QAccessible::installUpdateHandler(atual);
}
