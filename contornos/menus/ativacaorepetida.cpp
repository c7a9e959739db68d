// SPDX-License-Identifier: MIT
#include "contornos/menus/ativacaorepetida.h"

#include "contornos/menus/repasse.h"

#include <QAccessible>
#include <QHash>

namespace {
// The active state last told for each window, by the window's object.
QHash<const QObject *, bool> &ultimos()
{
    static QHash<const QObject *, bool> estados;
    return estados;
}

QAccessible::UpdateHandler seguinte = nullptr;

void filtra(QAccessibleEvent *evento)
{
    if (!ativacaoRepetida(evento))
        repassaEvento(seguinte, evento);
}
} // namespace

bool ativacaoRepetida(QAccessibleEvent *evento)
{
    if (evento->type() != QAccessible::StateChanged)
        return false;
    // Its type says so.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    const auto *mudanca = static_cast<QAccessibleStateChangeEvent *>(evento);
    QAccessibleInterface *janela = evento->accessibleInterface();
    // The bridge makes a window event of a window's change of active state only.
    if (!mudanca->changedStates().active || !janela || janela->role() != QAccessible::Window)
        return false;
    QObject *objeto = janela->object();
    const bool ativa = janela->state().active;
    auto &estados = ultimos();
    const auto ultimo = estados.find(objeto);
    if (ultimo == estados.end()) {
        // A window met for the first time is forgotten when it goes.
        if (objeto)
            QObject::connect(objeto, &QObject::destroyed, [objeto] { ultimos().remove(objeto); });
        estados.insert(objeto, ativa);
        return false;
    }
    if (*ultimo == ativa)
        return true;
    *ultimo = ativa;
    return false;
}

void contaSoAtivacaoNova()
{
    instalaFiltroUmaVez(&filtra, seguinte);
}
