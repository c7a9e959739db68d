// SPDX-License-Identifier: MIT
#include "gerador.h"

bool gerarSobre(const QDir &, const QDir &)
{
    return false;
}
