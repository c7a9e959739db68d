// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QVariantList>

// Any process of the reader's session may call the program's accessible objects on the
// accessibility bus, and Qt's AT-SPI bridge (AtSpiAdaptor::handleMessage and the handlers it
// dispatches to, src/gui/accessible/linux/atspiadaptor.cpp) reads the arguments it expects without
// looking whether the call carries them: Accessible.GetChildAtIndex, Component.Contains,
// Action.DoAction and their like, called without arguments, end the program with a segmentation
// fault; so does a Properties.GetAll, with its one argument (QTBUG-107897); a
// Properties.Set of the application's Id is taken and never answered, so the caller waits out its
// timeout; and a Properties.Get whose name is one of the bridge's methods ("AccessibleAtPoint")
// runs that method on arguments it does not have. This puts a guard of the program's own in front
// of the bridge's object on the accessibility bus. It checks every call on the program's objects
// against what the bridge itself declares for that object (its Introspect answer): a method it
// declares must come with exactly the arguments declared; a call on an interface the object does
// not have, a Properties.Get of a name that is no property, and any Properties.Set (the program's
// properties are read-only to the reader's tools) are answered at once with an error and never
// reach the bridge; so is a text's GetBoundedRanges, which the bridge declares and never answers.
// It answers Properties.GetAll itself, from the bridge's answers to Get. Everything else passes
// untouched.
//
// Qt 6.8.2 (Debian 13) still takes the second argument of every Properties call unchecked in
// handleMessage; later qtbase counts them (the change made for QTBUG-107897), but its bridge goes
// on reading every other method's arguments unchecked: qtbase's recent sources, whose bridge
// already answers GetAccessibleId, still take message.arguments().at(0) in GetChildAtIndex,
// Contains, GetExtents, DoAction and the Text methods, and SetId still sends no reply. So the
// guard is built for every Qt version. Remove this file and its one call in
// main() once the program builds with a Qt whose bridge checks each call's signature before it
// reads its arguments and answers every call; the e2e test fuzz_acessibilidade, run against the
// program without the guard, shows whether it does.

// Call once, after the QApplication exists; where Qt has no AT-SPI bridge it does nothing.
void guardaPonteAtSpi();

// The guard's decision on one call: empty to pass it on to the bridge, else the name of the D-Bus
// error it is answered with. `descricao` is the bridge's Introspect answer for the object called:
// its <interface> elements. `argumentos` are the call's, whose types `assinatura` gives.
QString recusaChamadaAtSpi(const QString &descricao, const QString &interface,
                           const QString &membro, const QString &assinatura,
                           const QVariantList &argumentos);

// The guard's decision on a Text.GetRangeExtents call, empty to pass it on: the bridge joins the
// boxes of the range's characters one at a time up to its end, however far past the text that
// lies, and an end of 2^31 - 1 never ends. A range that starts before the text or ends past it
// (but for -1, the text's end) is refused. `tamanho` is the object's character count.
QString recusaTrechoAtSpi(const QVariantList &argumentos, int tamanho);
