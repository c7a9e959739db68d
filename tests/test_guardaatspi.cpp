// SPDX-License-Identifier: MIT
#include "contornos/barramento/guardaatspi.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// An object as Qt's bridge describes it: a menu item, with the Accessible, Component and Action
// interfaces (part of each).
const QString descricao = uR"xml(
  <interface name="org.a11y.atspi.Accessible">
    <property access="read" type="s" name="Name"/>
    <property access="read" type="i" name="ChildCount"/>
    <method name="GetChildAtIndex">
      <arg direction="in" type="i" name="index"/>
      <arg direction="out" type="(so)"/>
      <annotation value="QSpiObjectReference" name="org.qtproject.QtDBus.QtTypeName.Out0"/>
    </method>
    <method name="GetChildren">
      <arg direction="out" type="a(so)"/>
    </method>
  </interface>
  <interface name="org.a11y.atspi.Component">
    <method name="GetAccessibleAtPoint">
      <arg direction="in" type="i" name="x"/>
      <arg direction="in" type="i" name="y"/>
      <arg direction="in" type="u" name="coord_type"/>
      <arg direction="out" type="(so)"/>
    </method>
    <method name="GetExtents">
      <arg direction="in" type="u" name="coord_type"/>
      <arg direction="out" type="(iiii)"/>
    </method>
  </interface>
  <interface name="org.a11y.atspi.Action">
    <property access="read" type="i" name="NActions"/>
    <method name="DoAction">
      <arg direction="in" type="i" name="index"/>
      <arg direction="out" type="b"/>
    </method>
  </interface>
)xml"_s;

// Interface names used by the rows; Properties is the standard D-Bus interface through which Get,
// GetAll and Set arrive.
const QString accessible = u"org.a11y.atspi.Accessible"_s;
const QString component = u"org.a11y.atspi.Component"_s;
const QString action = u"org.a11y.atspi.Action"_s;
const QString propriedades = u"org.freedesktop.DBus.Properties"_s;

// Builds a standard D-Bus error name: erro("InvalidArgs") gives
// "org.freedesktop.DBus.Error.InvalidArgs".
QString erro(const char *nome)
{
    return u"org.freedesktop.DBus.Error."_s + QLatin1String(nome);
}
} // namespace

class TestGuardaAtSpi : public QObject
{
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
    void limitesDoTexto();
    void trecho_data();
    void trecho();
};

void TestGuardaAtSpi::decide_data()
{
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("membro");
    QTest::addColumn<QString>("assinatura");
    QTest::addColumn<QVariantList>("argumentos");
    // The error name the guard must answer with; an empty string means the call is let through.
    QTest::addColumn<QString>("recusa");

    const QVariantList nenhum;
    // Methods as the bridge declares them pass; any other arguments are refused.
    QTest::newRow("child at an index")
        << accessible << u"GetChildAtIndex"_s << u"i"_s << QVariantList{0} << QString();
    // A declared method passes only with its declared signature: no arguments, "s", "ii" and "u"
    // are all refused.
    QTest::newRow("child at no index")
        << accessible << u"GetChildAtIndex"_s << QString() << nenhum << erro("InvalidArgs");
    QTest::newRow("child at a text") << accessible << u"GetChildAtIndex"_s << u"s"_s
                                     << QVariantList{u"0"_s} << erro("InvalidArgs");
    QTest::newRow("child at two indices") << accessible << u"GetChildAtIndex"_s << u"ii"_s
                                          << QVariantList{0, 1} << erro("InvalidArgs");
    // D-Bus "u" and "i" are different types, so an unsigned index does not match the declared "i".
    QTest::newRow("child at an unsigned index")
        << accessible << u"GetChildAtIndex"_s << u"u"_s << QVariantList{0u} << erro("InvalidArgs");
    QTest::newRow("children") << accessible << u"GetChildren"_s << QString() << nenhum << QString();
    QTest::newRow("children of an index")
        << accessible << u"GetChildren"_s << u"i"_s << QVariantList{0} << erro("InvalidArgs");
    // "iiu" matches the three "in" arguments that GetAccessibleAtPoint declares.
    QTest::newRow("object at a point") << component << u"GetAccessibleAtPoint"_s << u"iiu"_s
                                       << QVariantList{1, 2, 0u} << QString();
    QTest::newRow("object at a point, no coordinate type")
        << component << u"GetAccessibleAtPoint"_s << u"ii"_s << QVariantList{1, 2}
        << erro("InvalidArgs");
    // GetExtents declares a "u" coordinate type, so a signed one is refused.
    QTest::newRow("extents, signed coordinate type")
        << component << u"GetExtents"_s << u"i"_s << QVariantList{0} << erro("InvalidArgs");
    QTest::newRow("action") << action << u"DoAction"_s << u"i"_s << QVariantList{0} << QString();
    QTest::newRow("action, none named")
        << action << u"DoAction"_s << QString() << nenhum << erro("InvalidArgs");
    // The bridge answers methods it does not declare (GetInterfaces, the properties' getters)
    // without reading any argument.
    QTest::newRow("undeclared method")
        << accessible << u"GetInterfaces"_s << QString() << nenhum << QString();
    // An undeclared method passes even with arguments, since the bridge does not read them.
    QTest::newRow("undeclared method, with arguments")
        << accessible << u"GetRole"_s << u"i"_s << QVariantList{3} << QString();
    // An interface the object does not have, whatever the bridge knows of it elsewhere.
    QTest::newRow("interface the object lacks")
        << u"org.a11y.atspi.Text"_s << u"GetText"_s << u"ii"_s << QVariantList{0, -1}
        << erro("UnknownInterface");
    // With no interface named, a method of an interface the object has is still refused, while
    // Introspect below passes.
    QTest::newRow("no interface") << QString() << u"GetChildAtIndex"_s << QString() << nenhum
                                  << erro("UnknownInterface");
    // Introspection and Peer are Qt's own.
    QTest::newRow("introspection") << u"org.freedesktop.DBus.Introspectable"_s << u"Introspect"_s
                                   << QString() << nenhum << QString();
    QTest::newRow("introspection without interface")
        << QString() << u"Introspect"_s << QString() << nenhum << QString();
    QTest::newRow("ping") << u"org.freedesktop.DBus.Peer"_s << u"Ping"_s << QString() << nenhum
                          << QString();

    // Properties: Get of a declared property; GetAll of an interface; Set never.
    QTest::newRow("get name") << propriedades << u"Get"_s << u"ss"_s
                              << QVariantList{accessible, u"Name"_s} << QString();
    QTest::newRow("get number of actions")
        << propriedades << u"Get"_s << u"ss"_s << QVariantList{action, u"NActions"_s} << QString();
    QTest::newRow("get, no name") << propriedades << u"Get"_s << u"s"_s << QVariantList{accessible}
                                  << erro("InvalidArgs");
    QTest::newRow("get, nothing") << propriedades << u"Get"_s << QString() << nenhum
                                  << erro("InvalidArgs");
    QTest::newRow("get, numbers") << propriedades << u"Get"_s << u"ii"_s << QVariantList{1, 2}
                                  << erro("InvalidArgs");
    // The object's own description decides which interfaces count, so Text is unknown here.
    QTest::newRow("get of an interface the object lacks")
        << propriedades << u"Get"_s << u"ss"_s
        << QVariantList{u"org.a11y.atspi.Text"_s, u"CharacterCount"_s} << erro("UnknownInterface");
    QTest::newRow("get of an unknown interface")
        << propriedades << u"Get"_s << u"ss"_s << QVariantList{u"x.y"_s, u"Name"_s}
        << erro("UnknownInterface");
    // "Get" + the name is a method, which would run on the two names as its arguments.
    QTest::newRow("get of a method's name")
        << propriedades << u"Get"_s << u"ss"_s << QVariantList{component, u"AccessibleAtPoint"_s}
        << erro("UnknownProperty");
    // GetChildren takes no arguments, yet Get of "Children" is still refused.
    QTest::newRow("get of a method without arguments")
        << propriedades << u"Get"_s << u"ss"_s << QVariantList{accessible, u"Children"_s}
        << erro("UnknownProperty");
    // A name the bridge does not declare may be one of its undeclared getters, which read no
    // arguments.
    QTest::newRow("get of an undeclared name")
        << propriedades << u"Get"_s << u"ss"_s << QVariantList{accessible, u"Locale"_s}
        << QString();
    QTest::newRow("get all") << propriedades << u"GetAll"_s << u"s"_s << QVariantList{accessible}
                             << QString();
    QTest::newRow("get all, no interface")
        << propriedades << u"GetAll"_s << QString() << nenhum << erro("InvalidArgs");
    QTest::newRow("get all, a number")
        << propriedades << u"GetAll"_s << u"i"_s << QVariantList{1} << erro("InvalidArgs");
    // A well-formed Set is refused as read-only; with a wrong signature it fails as InvalidArgs
    // first.
    QTest::newRow("set") << propriedades << u"Set"_s << u"ssv"_s
                         << QVariantList{accessible, u"Name"_s, u"x"_s} << erro("PropertyReadOnly");
    QTest::newRow("set, no value") << propriedades << u"Set"_s << u"ss"_s
                                   << QVariantList{accessible, u"Name"_s} << erro("InvalidArgs");
    // Any Properties method other than Get, GetAll and Set is UnknownMethod.
    QTest::newRow("unknown property method")
        << propriedades << u"Delete"_s << u"ss"_s << QVariantList{accessible, u"Name"_s}
        << erro("UnknownMethod");
}

void TestGuardaAtSpi::decide()
{
    QFETCH(QString, interface);
    QFETCH(QString, membro);
    QFETCH(QString, assinatura);
    QFETCH(QVariantList, argumentos);
    QFETCH(QString, recusa);
    // The guard gets the object's introspection XML and the call's interface, member, signature
    // and arguments, and returns the refusal's error name.
    QCOMPARE(recusaChamadaAtSpi(descricao, interface, membro, assinatura, argumentos), recusa);
}

// A text's bounded ranges, which the bridge declares and leaves unanswered, are answered by the
// guard; on an object without text, the interface is unknown, as for any other.
void TestGuardaAtSpi::limitesDoTexto()
{
    const QString texto = u"org.a11y.atspi.Text"_s;
    // An object whose only interface is Text, declaring GetBoundedRanges with seven "in"
    // arguments.
    const QString comTexto = uR"xml(
  <interface name="org.a11y.atspi.Text">
    <method name="GetBoundedRanges">
      <arg direction="in" type="i" name="x"/>
      <arg direction="in" type="i" name="y"/>
      <arg direction="in" type="i" name="width"/>
      <arg direction="in" type="i" name="height"/>
      <arg direction="in" type="u" name="coordType"/>
      <arg direction="in" type="u" name="xClipType"/>
      <arg direction="in" type="u" name="yClipType"/>
      <arg direction="out" type="a(iisv)"/>
    </method>
  </interface>
)xml"_s;
    const QVariantList argumentos{0, 0, 10, 10, 0u, 0u, 0u};
    // A well-formed call is refused with NotSupported, so the guard answers it rather than the
    // bridge.
    QCOMPARE(recusaChamadaAtSpi(comTexto, texto, u"GetBoundedRanges"_s, u"iiiiuuu"_s, argumentos),
             erro("NotSupported"));
    // A wrong signature is refused as InvalidArgs before NotSupported is considered.
    QCOMPARE(recusaChamadaAtSpi(comTexto, texto, u"GetBoundedRanges"_s, u"ii"_s, {0, 0}),
             erro("InvalidArgs"));
    // The same call on the menu item, which lacks Text, gets UnknownInterface.
    QCOMPARE(recusaChamadaAtSpi(descricao, texto, u"GetBoundedRanges"_s, u"iiiiuuu"_s, argumentos),
             erro("UnknownInterface"));
}

void TestGuardaAtSpi::trecho_data()
{
    // The arguments are start offset, end offset and a "u" third; the text checked against them
    // has 100 characters.
    QTest::addColumn<QVariantList>("argumentos");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("a range of the text") << QVariantList{3, 9, 0u} << QString();
    QTest::newRow("the whole text") << QVariantList{0, 100, 0u} << QString();
    // An end of -1 means the end of the text and is allowed.
    QTest::newRow("to the end, -1") << QVariantList{5, -1, 0u} << QString();
    QTest::newRow("backwards, answered empty by the bridge") << QVariantList{9, 3, 0u} << QString();
    // An end of exactly 100 passes and 101 is refused, so an end may equal the text length but not
    // exceed it.
    QTest::newRow("past the end") << QVariantList{0, 101, 0u} << erro("InvalidArgs");
    QTest::newRow("to the largest offset")
        << QVariantList{0, 2147483647, 0u} << erro("InvalidArgs");
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int, and negating
    // it would give a wider type.
    QTest::newRow("from before the start")
        << QVariantList{-2147483647 - 1, 5, 0u} << erro("InvalidArgs");
    // A list too short to hold an end offset is refused.
    QTest::newRow("no end") << QVariantList{0} << erro("InvalidArgs");
}

// A range whose end lies far past a text of 100 characters would keep the bridge walking it.
void TestGuardaAtSpi::trecho()
{
    QFETCH(QVariantList, argumentos);
    QFETCH(QString, recusa);
    // 100 is the text length the offsets are checked against.
    QCOMPARE(recusaTrechoAtSpi(argumentos, 100), recusa);
}

// No GUI application is created; the tests call the guard's functions directly.
QTEST_GUILESS_MAIN(TestGuardaAtSpi)
#include "test_guardaatspi.moc"
