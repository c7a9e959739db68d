// SPDX-License-Identifier: MIT
// The menus by their keys when a screen reader holds key events back: Qt's bridge to the
// accessibility bus re-posts each key press and release after the reader has seen it, so the
// press of Alt arrives after Alt+G has already opened its menu, or alone after Alt+H.

#include "programa.h"

#include "contornos/menus/estilodosmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QtTest/qtestspontaneevent.h>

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

// The check for shortcuts that a key's press starts at once, before the bridge holds the press.
void verificaAtalho(Master &master, Qt::Key tecla)
{
    QKeyEvent evento(QEvent::ShortcutOverride, tecla, Qt::AltModifier);
    QCoreApplication::sendEvent(&master, &evento);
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
        QApplication::setStyle(QStringLiteral("Fusion"));
    }

    void altAtrasadoNaoFechaOMenu_data();
    void altAtrasadoNaoFechaOMenu();
    void altSozinhoAtrasadoNaoEntraNaBarra();
    void altSozinhoComLeitor_data();
    void altSozinhoComLeitor();
    void f10SemHora();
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

    if (leitor) {
        // Alt+G as a reader's bridge delivers it: the shortcut checks of Alt and G at once, and
        // G's shortcut opens its menu; the presses themselves come later.
        verificaAtalho(master, Qt::Key_Alt);
        verificaAtalho(master, Qt::Key_G);
        master.menuBar()->setActiveAction(master.mnuMensagens->menuAction());
        master.mnuMensagens->setActiveAction(master.mnuMensagens->actions().first());
    } else {
        QTest::keyClick(&master, Qt::Key_G, Qt::AltModifier);
    }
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

    // Alt+H runs its command at once; its Alt comes afterwards, by itself.
    verificaAtalho(master, Qt::Key_Alt);
    verificaAtalho(master, Qt::Key_H);
    master.mnuHoje->trigger();
    QTRY_COMPARE(paginaAberta(), 15);
    altAtrasado(master, QEvent::KeyPress);
    altAtrasado(master, QEvent::KeyRelease);

    QCOMPARE(master.menuBar()->activeAction(), nullptr);
    QVERIFY(!master.menuBar()->hasFocus());
}

void TestTeclasLeitor::altSozinhoComLeitor_data()
{
    QTest::addColumn<QString>("estilo");
    QTest::addColumn<bool>("comH");
    QTest::addColumn<bool>("menuAberto");
    // Where the desktop's style enters the menu bar with Alt, a reader's Alt does too, however
    // late the bridge hands it over; the Alt of Alt+H, whose H was seen first, does not.
    QTest::newRow("Alt by itself, Fusion") << "Fusion" << false << true;
    QTest::newRow("Alt by itself, Windows") << "Windows" << false << true;
    QTest::newRow("Alt+H, Fusion") << "Fusion" << true << false;
}

void TestTeclasLeitor::altSozinhoComLeitor()
{
    QFETCH(QString, estilo);
    QFETCH(bool, comH);
    QFETCH(bool, menuAberto);
    QApplication::setStyle(estilo);
    Master &master = iniciaEm(QDate(2027, 3, 15));
    master.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&master));
    EstiloDosMenus::defineLeitor(&comLeitor);

    verificaAtalho(master, Qt::Key_Alt);
    if (comH)
        verificaAtalho(master, Qt::Key_H);
    altAtrasado(master, QEvent::KeyPress);
    altAtrasado(master, QEvent::KeyRelease);

    QCOMPARE(master.mnuArquivo->isVisible(), menuAberto);
    if (menuAberto) {
        // It opens on its first item, and Alt by itself again closes it.
        QCOMPARE(master.mnuArquivo->activeAction(), master.mnuSair);
        verificaAtalho(master, Qt::Key_Alt);
        altAtrasado(master, QEvent::KeyPress);
        altAtrasado(master, QEvent::KeyRelease);
        QTRY_VERIFY(!master.mnuArquivo->isVisible());
    }
    QCOMPARE(paginaAberta(), 15);
}

// F10 from a window system that stamps no time on its keys (time stamp 0): each press opens or
// closes the menus, once, however many objects its shortcut check passes.
void TestTeclasLeitor::f10SemHora()
{
    Master &master = iniciaEm(QDate(2027, 3, 15));
    master.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&master));
    for (const bool aberto : {true, false, true}) {
        QWidget *alvo = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::focusWidget();
        QVERIFY(alvo);
        // The shortcut check the window system's press starts, to the object with the keyboard
        // and on to its parents; then the press and the release themselves.
        QKeyEvent verificacao(QEvent::ShortcutOverride, Qt::Key_F10, Qt::NoModifier);
        QSpontaneKeyEvent::setSpontaneous(&verificacao);
        // Sent as QTest sends its keys, through notify(): sendEvent() would make it not
        // spontaneous.
        qApp->notify(alvo, &verificacao);
        QTest::keyClick(alvo, Qt::Key_F10);
        QTRY_COMPARE(master.mnuArquivo->isVisible(), aberto);
    }
    QCOMPARE(master.mnuArquivo->activeAction(), master.mnuSair);
}

QTEST_MAIN(TestTeclasLeitor)
#include "test_teclas_leitor.moc"
