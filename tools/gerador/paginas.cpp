// SPDX-License-Identifier: MIT
#include "gerador.h"

bool gerarPaginas(const QDir &, const QDir &)
{
    return false;
}
