// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Where the catalogue's entries live among the program's built-in resources.
namespace Recursos {
QString titulo(int numero);
QString nomeItemMenu(int numero);
QString nomeJanela(int numero); // "Dia1" .. "Dia31"
QString figura(int numero);     // the page picture at one pixel per picture pixel
QString figura2x(int numero);   // the same page drawn at twice the pixels
QString texto(int numero);      // the message text the picture is drawn from
} // namespace Recursos
