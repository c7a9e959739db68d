// SPDX-License-Identifier: MIT
#include "app/acessibilidade.h"

#include "contornos/arvore/aplicacaoacessivel.h"
#include "contornos/arvore/areaacessivel.h"
#include "contornos/arvore/comandonabarra.h"
#include "pages/paginaacessivel.h"

#include <QAccessible>

namespace {
// Each part answers for objects of its own only, so their order does not matter.
QAccessibleInterface *objetoAcessivel(const QString &classe, QObject *objeto)
{
    for (const QAccessible::InterfaceFactory parte :
         {&paginaAcessivel, &areaAcessivel, &comandoNaBarra, &aplicacaoAcessivel})
        if (QAccessibleInterface *feito = parte(classe, objeto))
            return feito;
    return nullptr;
}
} // namespace

void instalaAcessibilidade()
{
    QAccessible::installFactory(&objetoAcessivel);
}
