// SPDX-License-Identifier: MIT
#include "gerador.h"

bool gerarIcone(const QDir &, const QDir &)
{
    return false;
}
