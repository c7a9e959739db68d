// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QtGlobal>

// Which page is open in the frame: today's page, or the one the reader chose.
namespace FuncFrases {

// The day of the month that MostraHoje read last; 0 until its first call.
extern qint16 DiaDoMes;

// Opens the page whose number is today's day of the month. Closes nothing.
void MostraHoje();

// Closes the open page, enables "&Hoje" and opens page N. A number outside 1 .. 31 opens
// nothing.
void MostraDia(const qint16 &N);

// Where MostraHoje reads the time, from which it takes today's date in the local time zone. The
// program reads the system clock; tests set a time.
using Relogio = QDateTime (*)();
void defineRelogio(Relogio relogio);

} // namespace FuncFrases
