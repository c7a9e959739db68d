// SPDX-License-Identifier: MIT
// What a screen reader is told when the reader opens a page from the menu by the keyboard. Runs
// on a real X server with Qt's accessibility on (tests/e2e/qtest_no_x.py), with keys that the X
// server delivers: only then does the focus go to the menu's window and back to the frame.

#include "pages/caixafigura.h"
#include "pages/dia.h"
#include "programa.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWindow>

using namespace Programa;

namespace {

struct Evento
{
    QAccessible::Event tipo;
    QPointer<QObject> objeto;
    QPointer<QWindow> janelaComFoco;
};

QList<Evento> &eventos()
{
    static QList<Evento> lista;
    return lista;
}

// Takes the place of the bridge to the accessibility bus while a case runs.
void registra(QAccessibleEvent *evento)
{
    eventos().append({evento->type(), evento->object(), QGuiApplication::focusWindow()});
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

} // namespace

class TestAnuncioDeFoco : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QTRY_VERIFY(QAccessible::isActive());
    }
    void cleanup()
    {
        QAccessible::installUpdateHandler(nullptr);
        encerra();
    }

    void focoDepoisDoMenu_data();
    void focoDepoisDoMenu();
};

void TestAnuncioDeFoco::focoDepoisDoMenu_data()
{
    QTest::addColumn<int>("setas");
    QTest::addColumn<int>("pagina");
    QTest::newRow("Geral, first item") << 0 << 1;
    QTest::newRow("Geral, item 12") << 11 << 12;
}

// The page opened from the menu takes focus while the menu's window still has the keyboard.
// When the frame is active again, a reader is told of the frame; it must then be told of the
// page's picture, or it stays on the frame and never reads the page.
void TestAnuncioDeFoco::focoDepoisDoMenu()
{
    QFETCH(int, setas);
    QFETCH(int, pagina);
    Master &master = iniciaEm(QDate(2026, 1, 8));
    master.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&master));

    eventos().clear();
    QAccessible::installUpdateHandler(&registra);
    QVERIFY(tecla(QStringLiteral("alt+g")));
    QTRY_VERIFY(master.mnuMensagens->isVisible());
    for (int i = 0; i < setas; ++i)
        QVERIFY(tecla(QStringLiteral("Down")));
    QVERIFY(tecla(QStringLiteral("Return")));
    QTRY_COMPARE(paginaAberta(), pagina);
    CaixaFigura *caixa = Dia::instancia(pagina).janela()->Picture1;
    QTRY_COMPARE(QApplication::focusWidget(), caixa);

    const auto frameAtivo = [&master](const Evento &e) {
        return e.tipo == QAccessible::StateChanged && e.objeto == &master &&
               e.janelaComFoco == master.windowHandle();
    };
    const auto focoNaFigura = [caixa](const Evento &e) {
        return e.tipo == QAccessible::Focus && e.objeto == caixa;
    };
    QTRY_VERIFY2(ultimo(frameAtivo) >= 0, "the frame never became active again after the menu");
    QTRY_VERIFY2(ultimo(focoNaFigura) > ultimo(frameAtivo),
                 "no focus event for the page's picture after the frame became active again");
}

QTEST_MAIN(TestAnuncioDeFoco)
#include "test_anuncio_de_foco.moc"
