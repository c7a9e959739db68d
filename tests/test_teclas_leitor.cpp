// SPDX-License-Identifier: MIT
// The menus by their keys when a screen reader holds key events back: Qt's bridge to the
// accessibility bus re-posts each key press and release after the reader has seen it, so the
// press of Alt arrives after Alt+G has already opened its menu, or alone after Alt+H.

#include "programa.h"

#include "app/estilodosmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

using namespace Programa;

namespace {

// An Alt key event as the bridge re-posts it: not spontaneous, to the frame's window.
void altAtrasado(Master &master, QEvent::Type tipo)
{
    QCoreApplication::postEvent(
        master.windowHandle(),
        new QKeyEvent(tipo, Qt::Key_Alt,
                      tipo == QEvent::KeyPress ? Qt::AltModifier : Qt::NoModifier));
    QCoreApplication::processEvents();
}

bool comLeitor()
{
    return true;
}

bool semLeitor()
{
    return false;
}

} // namespace

class TestTeclasLeitor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        encerra();
        EstiloDosMenus::defineLeitor(nullptr);
    }

    void altAtrasadoNaoFechaOMenu_data();
    void altAtrasadoNaoFechaOMenu();
    void altSozinhoAtrasadoNaoEntraNaBarra();
};

void TestTeclasLeitor::altAtrasadoNaoFechaOMenu_data()
{
    QTest::addColumn<bool>("leitor");
    QTest::addColumn<bool>("continuaAberto");
    // Without a reader, Alt in an open menu closes it, as everywhere on the desktop.
    QTest::newRow("no assistive technology") << false << false;
    QTest::newRow("screen reader listening") << true << true;
}

void TestTeclasLeitor::altAtrasadoNaoFechaOMenu()
{
    QFETCH(bool, leitor);
    QFETCH(bool, continuaAberto);
    Master &master = iniciaEm(QDate(2027, 3, 15));
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    EstiloDosMenus::defineLeitor(leitor ? &comLeitor : &semLeitor);

    QTest::keyClick(&master, Qt::Key_G, Qt::AltModifier);
    QTRY_VERIFY(master.mnuMensagens->isVisible());
    QCOMPARE(QApplication::activePopupWidget(), master.mnuMensagens);

    altAtrasado(master, QEvent::KeyPress);
    altAtrasado(master, QEvent::KeyRelease);
    QCOMPARE(master.mnuMensagens->isVisible(), continuaAberto);

    if (continuaAberto) {
        // The menu still answers the arrow keys and Return; opened by its key, it starts on
        // its first item.
        QTest::keyClick(master.mnuMensagens, Qt::Key_Down);
        QTest::keyClick(master.mnuMensagens, Qt::Key_Return);
        QTRY_COMPARE(paginaAberta(), 2);
    }
}

void TestTeclasLeitor::altSozinhoAtrasadoNaoEntraNaBarra()
{
    Master &master = iniciaEm(QDate(2027, 3, 15));
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    master.mnuMensagem[4]->trigger();
    EstiloDosMenus::defineLeitor(&comLeitor);

    // Alt+H runs its command; its Alt comes afterwards, by itself.
    QTest::keyClick(&master, Qt::Key_H, Qt::AltModifier);
    QTRY_COMPARE(paginaAberta(), 15);
    altAtrasado(master, QEvent::KeyPress);
    altAtrasado(master, QEvent::KeyRelease);

    QCOMPARE(master.menuBar()->activeAction(), nullptr);
    QVERIFY(!master.menuBar()->hasFocus());
}

QTEST_MAIN(TestTeclasLeitor)
#include "test_teclas_leitor.moc"
