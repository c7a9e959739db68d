// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>

// Hands an accessibility event on from a filter installed with QAccessible::installUpdateHandler:
// to the handler the filter found installed, `seguinte`, or where there was none, to Qt's bridge
// itself, leaving whichever filter is installed now in place.
void repassaEvento(QAccessible::UpdateHandler seguinte, QAccessibleEvent *evento);
