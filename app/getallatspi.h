// SPDX-License-Identifier: MIT
#pragma once

// Qt 6.4's AT-SPI bridge reads two arguments of every org.freedesktop.DBus.Properties call on the
// program's accessible objects (AtSpiAdaptor::handleMessage, src/gui/accessible/linux/
// atspiadaptor.cpp), and GetAll has one: an assistive tool that asks for all of an object's
// properties, as tools built on zbus do, ends the program with a segmentation fault. This puts an
// object of the program's own in front of the bridge's on the accessibility bus: it answers GetAll
// from the bridge's own answers to Get, refuses a property call that lacks an argument, and passes
// everything else on untouched.
//
// Remove this file and its one call in main() once the program builds with a Qt whose bridge
// counts the arguments first, as later qtbase's AtSpiAdaptor::handleMessage does (QTBUG-107897).
//
// Call once, after the QApplication exists; where Qt has no AT-SPI bridge it does nothing.
void contornaGetAllAtSpi();
