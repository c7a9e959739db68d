// SPDX-License-Identifier: MIT
// What a screen reader is told when the reader opens a page from the menu by the keyboard. Runs
// on a real X server with Qt's accessibility on (tests/e2e/qtest_no_x.py), with keys that the X
// server delivers: only then does the focus go to the menu's window and back to the frame.

#include "pages/caixafigura.h"
#include "pages/dia.h"
#include "programa.h"

#include "app/acessibilidade.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <optional>

using namespace Programa;

namespace {

struct Evento
{
    QAccessible::Event tipo;
    QPointer<QObject> objeto;
    QPointer<QWindow> janelaComFoco;
    bool menuAberto;
    // A window's change of active state: whether the window was active then.
    std::optional<bool> ativa;
};

QList<Evento> &eventos()
{
    static QList<Evento> lista;
    return lista;
}

// Takes the place of the bridge to the accessibility bus while a case runs: it receives what the
// program lets through to the reader.
void registra(QAccessibleEvent *evento)
{
    std::optional<bool> ativa;
    if (evento->type() == QAccessible::StateChanged && evento->accessibleInterface() &&
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast): its type says so
        static_cast<QAccessibleStateChangeEvent *>(evento)->changedStates().active)
        ativa = evento->accessibleInterface()->state().active;
    eventos().append({evento->type(), evento->object(), QGuiApplication::focusWindow(),
                      qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr, ativa});
}

bool dosMenus(const QObject *objeto)
{
    return qobject_cast<const QMenu *>(objeto) || qobject_cast<const QMenuBar *>(objeto);
}

// The index of the last event that `aceita`, or -1.
template <typename Criterio> qsizetype ultimo(Criterio aceita)
{
    for (qsizetype i = eventos().size() - 1; i >= 0; --i)
        if (aceita(eventos()[i]))
            return i;
    return -1;
}

// Keys typed as a person types them: to the window that has the X server's focus.
bool tecla(const QString &nome)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), nome}) == 0;
}

// Starts the program, with the reader's events recorded, and waits for its frame to be
// active with its focus on the page.
Master &iniciaRegistrando()
{
    eventos().clear();
    Master &master = iniciaEm(QDate(2026, 1, 8));
    master.activateWindow();
    [&master] {
        QVERIFY(QTest::qWaitForWindowActive(&master));
        QTRY_VERIFY(QApplication::focusWidget());
    }();
    return master;
}

} // namespace

class TestAnuncioDeFoco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTRY_VERIFY(QAccessible::isActive());
        instalaAcessibilidade();
        // In the bridge's place before the first frame, whose filters of the reader's events go
        // in front of it once for the process.
        QAccessible::installUpdateHandler(&registra);
    }
    void cleanup() { encerra(); }

    void focoDepoisDoMenu_data();
    void focoDepoisDoMenu();
    void menusNaoReativamAMoldura();
};

void TestAnuncioDeFoco::focoDepoisDoMenu_data()
{
    QTest::addColumn<QStringList>("teclas");
    QTest::addColumn<int>("pagina");
    const QStringList abaixo11(11, QStringLiteral("Down"));
    QTest::newRow("Geral, first item") << QStringList{"alt+g", "Return"} << 1;
    QTest::newRow("Geral, item 12")
        << QStringList{"alt+g"} + abaixo11 + QStringList{"Return"} << 12;
    QTest::newRow("from menu to menu by the arrows, then Escape")
        << QStringList{"alt+g", "Right", "Right", "Left", "Left", "Escape"} << 8;
    QTest::newRow("F10 opens the menus, F10 closes them") << QStringList{"F10", "F10"} << 8;
    QTest::newRow("F10, Right to Geral, its first item")
        << QStringList{"F10", "Right", "Return"} << 1;
}

// While a menu is open the reader is told only of the menus: Qt gives the frame's focus back to
// the page whenever the reader moves from one menu to the next, and a reader would hear the
// whole page at every arrow key. Once the menus close onto the page, the reader is told of the
// page's picture, once, or it stays on the menus and never reads the page.
void TestAnuncioDeFoco::focoDepoisDoMenu()
{
    QFETCH(QStringList, teclas);
    QFETCH(int, pagina);
    iniciaRegistrando();
    if (QTest::currentTestFailed())
        return;

    for (qsizetype i = 0; i < teclas.size(); ++i) {
        QVERIFY(tecla(teclas[i]));
        if (i + 1 < teclas.size())
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTRY_COMPARE(paginaAberta(), pagina);
    CaixaFigura *caixa = Dia::instancia(pagina).janela()->Picture1;
    QTRY_COMPARE(QApplication::focusWidget(), caixa);

    const auto focoNaFigura = [caixa](const Evento &e) {
        return e.tipo == QAccessible::Focus && e.objeto == caixa;
    };
    const qsizetype fimDosMenus = ultimo([](const Evento &e) { return e.menuAberto; });
    QVERIFY2(fimDosMenus >= 0, "no menu was ever open");
    QTRY_VERIFY2(ultimo(focoNaFigura) > fimDosMenus,
                 "no focus event for the page's picture after the menus closed");
    // Whatever the program had queued by then has run: the focus is told once.
    bool rodou = false;
    QMetaObject::invokeMethod(
        qApp, [&rodou] { rodou = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(rodou);
    qsizetype vezes = 0;
    for (qsizetype i = fimDosMenus + 1; i < eventos().size(); ++i)
        vezes += focoNaFigura(eventos()[i]) ? 1 : 0;
    QCOMPARE(vezes, 1);
    for (const Evento &e : std::as_const(eventos()))
        QVERIFY2(!(e.menuAberto && e.tipo == QAccessible::Focus && !dosMenus(e.objeto)),
                 "an object outside the menus took the reader's focus while a menu was open");
}

// Opening and closing a menu leaves the frame active: the reader is told of a change of the
// frame's active state, not of the same state again at every menu, which a screen reader takes
// for the window coming to the front each time. Nor is the reader told of the menu bar's item,
// which Qt focuses for a moment on the way into a menu and out of it; a focus that stays on the
// menu bar is told.
void TestAnuncioDeFoco::menusNaoReativamAMoldura()
{
    Master &master = iniciaRegistrando();
    if (QTest::currentTestFailed())
        return;
    const auto ativacoes = [&master] {
        QList<bool> lista;
        for (const Evento &e : eventos())
            if (e.ativa && e.objeto == &master)
                lista << *e.ativa;
        return lista;
    };

    for (int i = 0; i < 5; ++i) {
        QVERIFY(tecla(QStringLiteral("alt+g")));
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QVERIFY(tecla(QStringLiteral("Escape")));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QTRY_COMPARE(QApplication::focusWidget(), Dia::instancia(8).janela()->Picture1);
    bool rodou = false;
    QMetaObject::invokeMethod(
        qApp, [&rodou] { rodou = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(rodou);
    // Each time told, the frame's state differs from the time before: a change, never a repeat.
    const QList<bool> lista = ativacoes();
    for (qsizetype i = 1; i < lista.size(); ++i)
        QVERIFY2(lista[i] != lista[i - 1],
                 qPrintable(QStringLiteral("the frame's active state told again: %1 times, "
                                           "the last %2")
                                .arg(lista.size())
                                .arg(lista.constLast())));
    QVERIFY(master.isActiveWindow());

    const auto focosNaBarra = [&master] {
        return std::count_if(eventos().cbegin(), eventos().cend(), [&master](const Evento &e) {
            return e.tipo == QAccessible::Focus && e.objeto == master.menuBar();
        });
    };
    QCOMPARE(focosNaBarra(), 0);
    // A focus that stays on the menu bar is told, a moment later.
    master.menuBar()->setFocus();
    QTRY_VERIFY(master.menuBar()->hasFocus());
    QAccessibleEvent naBarra(master.menuBar(), QAccessible::Focus);
    naBarra.setChild(0);
    QAccessible::updateAccessibility(&naBarra);
    QCOMPARE(focosNaBarra(), 0);
    QTRY_COMPARE(focosNaBarra(), 1);
}

QTEST_MAIN(TestAnuncioDeFoco)
#include "test_anuncio_de_foco.moc"
