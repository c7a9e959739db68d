// SPDX-License-Identifier: MIT
#include "pages/recursos.h"

#include "pages/catalogo.h"

namespace {
QString deUtf8(std::string_view s)
{
    // The length is passed explicitly, so the view need not end in a null byte.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString nomeBase(int numero)
{
    return QString::fromStdString(nomeDosArquivos(numero));
}
} // namespace

namespace Recursos {
QString titulo(int numero)
{
    return deUtf8(entradaCatalogo(numero).titulo);
}

QString nomeItemMenu(int numero)
{
    return deUtf8(entradaCatalogo(numero).itemMenu);
}

QString nomeJanela(int numero)
{
    // The number has no zero padding: 7 gives "Dia7".
    return QStringLiteral("Dia%1").arg(numero);
}

QString figura(int numero)
{
    return QStringLiteral(":/pages/%1.gif").arg(nomeBase(numero));
}

QString figura2x(int numero)
{
    // Uses the same base name as figura, with "@2x" before the extension.
    return QStringLiteral(":/pages/%1@2x.gif").arg(nomeBase(numero));
}

QString texto(int numero)
{
    return QStringLiteral(":/messages/%1.txt").arg(nomeBase(numero));
}
} // namespace Recursos
