// SPDX-License-Identifier: MIT
#pragma once

// Where the session names the accessibility bus in AT_SPI_BUS_ADDRESS, as sandboxes and some
// sessions do, Qt 6.4's bridge connects to that bus inside its constructor and announces that
// the bus is there before it listens for the announcement (DBusConnection's constructor and
// QSpiAccessibleBridge's, src/gui/accessible/linux/): it never registers, and no screen reader
// hears the program. Without the variable the bridge asks the session bus's org.a11y.Bus for the
// address, as it does in most sessions, and registers once it listens.
//
// Qt 6.8 checks again once it listens (checked in 6.8.2's QSpiAccessibleBridge constructor), so
// this is compiled only for the Qt versions before it. Remove this file and its one call in
// main() once the program no longer builds with Qt 6.4.
//
// Call before the QApplication is made; where Qt has no AT-SPI bridge it does nothing.
void contornaEnderecoDoBarramentoAtSpi();
