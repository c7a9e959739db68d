// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

// Hands an accessibility event on from a filter installed with QAccessible::installUpdateHandler:
// to the handler the filter found installed, `seguinte`, or where there was none, to Qt's bridge
// itself, leaving whichever filter is installed now in place.
void repassaEvento(QAccessible::UpdateHandler seguinte, QAccessibleEvent *evento);

// Installs `filtro` in front of the handler in place, which becomes its `seguinte`: once for the
// process. Installed again over the filters put in front of it since, it would hand its events on
// to them, and they back to it, without end.
void instalaFiltroUmaVez(QAccessible::UpdateHandler filtro, QAccessible::UpdateHandler &seguinte);
