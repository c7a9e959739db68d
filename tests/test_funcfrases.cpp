// SPDX-License-Identifier: MIT
#include "pages/caixafigura.h"
#include "pages/catalogo.h"
#include "pages/dia.h"
#include "programa.h"

#include <QTest>
#include <QTimeZone>

#include <ctime>

using namespace Programa;

class TestFuncFrases : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, including mostraHojeNoFusoLocal, which starts the program
    // through Master::cria instead of iniciaEm.
    void cleanup() { encerra(); }

    void mostraDia_data();
    void mostraDia();
    void mostraDiaReconstroiAPaginaAberta();
    void instanciaUnicaPorPagina();
    void foraDoIntervaloNaoAbreNada_data();
    void foraDoIntervaloNaoAbreNada();
    void mostraHojeLeADataNoMomento();
    void mostraHojeNoFusoLocal_data();
    void mostraHojeNoFusoLocal();
};

// Page numbers are opened as given, even when they are not days of the current month, such as 31
// in February 2027.
void TestFuncFrases::mostraDia_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QList<int>>("numeros");

    QTest::newRow("one page") << QDate(2026, 3, 3) << QList<int>{20};
    QTest::newRow("today's number") << QDate(2026, 3, 3) << QList<int>{3};
    QTest::newRow("31 in February") << QDate(2027, 2, 10) << QList<int>{31};
    QTest::newRow("29 and 30 in a 28-day February") << QDate(2027, 2, 10) << QList<int>{29, 30};
    // Page 17 appears twice, so reopening a page that was open before is covered.
    QTest::newRow("several in a row") << QDate(2026, 9, 1) << QList<int>{4, 17, 1, 31, 17};
}

void TestFuncFrases::mostraDia()
{
    QFETCH(QDate, hoje);
    QFETCH(QList<int>, numeros);
    Master &master = iniciaEm(hoje);

    for (int n : numeros) {
        FuncFrases::MostraDia(qint16(n));
        QCOMPARE(paginaAberta(), n);
        QCOMPARE(master.janelaFilhaAtiva(), Dia::instancia(n).janela());
        QVERIFY(master.janelaFilhaAtiva()->isMaximized());
        QVERIFY(master.mnuHoje->isEnabled());
        // Opening pages by number never changes DiaDoMes, which keeps the start date's day.
        QCOMPARE(FuncFrases::DiaDoMes, hoje.day());
    }
}

void TestFuncFrases::mostraDiaReconstroiAPaginaAberta()
{
    Master &master = iniciaEm(QDate(2026, 6, 6));
    JanelaDia *antes = Dia::instancia(6).janela();
    // QPointer turns null when the watched window is destroyed, which tells destruction apart from
    // hiding.
    QPointer<JanelaDia> vigia(antes);

    // Page 6 is already open on 6 June; asking for it again replaces the window.
    FuncFrases::MostraDia(6);
    JanelaDia *depois = Dia::instancia(6).janela();
    QVERIFY(depois);
    QVERIFY(vigia.isNull()); // the old window is destroyed, not hidden
    QCOMPARE(paginaAberta(), 6);
    QVERIFY(master.mnuHoje->isEnabled());
    // The rebuilt window's picture fills the MDI area's viewport.
    QCOMPARE(depois->Picture1->size(), master.area->viewport()->size());
}

void TestFuncFrases::instanciaUnicaPorPagina()
{
    iniciaEm(QDate(2026, 6, 6));
    FuncFrases::MostraDia(7);
    Dia *sete = &Dia::instancia(7);
    QVERIFY(sete->janela());
    QCOMPARE(sete->janela()->numero(), 7);

    FuncFrases::MostraDia(8);
    // Dia::instancia returns the same object after its window is closed.
    QCOMPARE(&Dia::instancia(7), sete); // closing keeps the instance
    QVERIFY(!sete->janela());

    // The clock is replaced by a fixed 7 June at noon, so the Today menu opens page 7.
    FuncFrases::defineRelogio([] { return QDateTime(QDate(2026, 6, 7), QTime(12, 0)); });
    Master::instancia().mnuHoje->trigger();
    QCOMPARE(&Dia::instancia(7), sete); // both procedures reach the same one
    QCOMPARE(paginaAberta(), 7);
    QCOMPARE(sete->janela()->numero(), 7);
}

void TestFuncFrases::foraDoIntervaloNaoAbreNada_data()
{
    QTest::addColumn<int>("numero");
    QTest::newRow("0") << 0;
    // One past the last page, plus 0 and -1, lie outside 1 to totalMensagens.
    QTest::newRow("one past the last") << totalMensagens + 1;
    QTest::newRow("-1") << -1;
}

void TestFuncFrases::foraDoIntervaloNaoAbreNada()
{
    QFETCH(int, numero);
    Master &master = iniciaEm(QDate(2026, 10, 12));
    FuncFrases::MostraDia(qint16(numero));
    QCOMPARE(paginaAberta(), 0);
    QVERIFY(!master.janelaFilhaAtiva());
    QVERIFY(master.mnuHoje->isEnabled());
    QCOMPARE(FuncFrases::DiaDoMes, 12);

    // With no page open, the next command still works.
    FuncFrases::MostraDia(3);
    QCOMPARE(paginaAberta(), 3);
    master.mnuHoje->trigger();
    QCOMPARE(paginaAberta(), 12);
}

void TestFuncFrases::mostraHojeLeADataNoMomento()
{
    Master &master = iniciaEm(QDate(2027, 1, 31));
    FuncFrases::MostraDia(5);
    QCOMPARE(FuncFrases::DiaDoMes, 31);
    // hoje() gives an assignable reference, which stands in for the clock passing midnight.
    hoje() = QDate(2027, 2, 1); // past midnight
    // DiaDoMes is read when a command runs, not live, so it changes only when the Today menu
    // fires.
    QCOMPARE(FuncFrases::DiaDoMes, 31);
    QCOMPARE(paginaAberta(), 5);
    master.mnuHoje->trigger();
    QCOMPARE(FuncFrases::DiaDoMes, 1);
    QCOMPARE(paginaAberta(), 1);
}

void TestFuncFrases::mostraHojeNoFusoLocal_data()
{
    QTest::addColumn<QByteArray>("fuso");
    QTest::addColumn<QDateTime>("instante");
    QTest::addColumn<int>("dia");

    // Builds a UTC instant; each row's expected day is that instant's date in the zone named by
    // "fuso".
    const auto utc = [](int ano, int mes, int dia, int h, int m, int s) {
        return QDateTime(QDate(ano, mes, dia), QTime(h, m, s), QTimeZone::utc());
    };
    // São Paulo here is three hours behind UTC: 01:00 UTC on the 16th is 22:00 on the 15th.
    QTest::newRow("Sao Paulo, 22:00 on the 15th, the 16th in UTC")
        << QByteArray("America/Sao_Paulo") << utc(2027, 3, 16, 1, 0, 0) << 15;
    QTest::newRow("Sao Paulo, a second before midnight")
        << QByteArray("America/Sao_Paulo") << utc(2027, 3, 16, 2, 59, 59) << 15;
    QTest::newRow("Sao Paulo, midnight")
        << QByteArray("America/Sao_Paulo") << utc(2027, 3, 16, 3, 0, 0) << 16;
    QTest::newRow("Sao Paulo, 21:30 on the 31st, 1 February in UTC")
        << QByteArray("America/Sao_Paulo") << utc(2027, 2, 1, 0, 30, 0) << 31;
    QTest::newRow("Tokyo, a second before midnight")
        << QByteArray("Asia/Tokyo") << utc(2027, 3, 15, 14, 59, 59) << 15;
    // Tokyo is nine hours ahead: 15:00 UTC on the 15th is midnight on the 16th.
    QTest::newRow("Tokyo, midnight, still the 15th in UTC")
        << QByteArray("Asia/Tokyo") << utc(2027, 3, 15, 15, 0, 0) << 16;
    QTest::newRow("Tokyo, 00:30 on 1 April, 31 March in UTC")
        << QByteArray("Asia/Tokyo") << utc(2027, 3, 31, 15, 30, 0) << 1;
}

// Today is the date on the reader's own clock, not the one in UTC.
void TestFuncFrases::mostraHojeNoFusoLocal()
{
    QFETCH(QByteArray, fuso);
    QFETCH(QDateTime, instante);
    QFETCH(int, dia);
    const QByteArray antes = qgetenv("TZ");
    // tzset makes the C library reread TZ, so local-time conversions in this process follow the
    // row's zone.
    qputenv("TZ", fuso);
    tzset();
    // Static, so the capture-less lambda handed to defineRelogio can return it.
    static QDateTime agora;
    agora = instante;
    FuncFrases::defineRelogio([] { return agora; });

    // Starting the program opens today's page by itself, read from the replaced clock.
    Master::cria();
    const int aberta = paginaAberta();
    const int lida = FuncFrases::DiaDoMes;
    // The zone is restored before the QCOMPAREs because a failing comparison returns from the
    // function early.
    qputenv("TZ", antes);
    tzset();
    QCOMPARE(aberta, dia);
    QCOMPARE(lida, dia);
}

QTEST_MAIN(TestFuncFrases)
#include "test_funcfrases.moc"
