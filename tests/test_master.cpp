// SPDX-License-Identifier: MIT
#include "pages/caixafigura.h"
#include "pages/catalogo.h"
#include "pages/dia.h"
#include "pages/recursos.h"
#include "programa.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <algorithm>

using namespace Programa;

// Exercises the frame's menu tree, the page it opens on start-up, its first geometry and resizing,
// its caption, and the rule that there is only one frame.
class TestMaster : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls cleanup after every test function and after every data row, so encerra() runs
    // between the rows of one test as well as between tests.
    void cleanup() { encerra(); }

    void arvoreDoMenu_data();
    void arvoreDoMenu();
    void menuGeralSegueOCatalogo();
    void menusSemAtalhosMarcasNemSeparadores();
    void teclasDeAcessoDaBarra();

    void inicioAbreAPaginaDoDia_data();
    void inicioAbreAPaginaDoDia();
    void framePrimeiraVez();
    void paginaMaximizadaNaoPoeBotoesNaBarra();
    void clienteSegueORedimensionamento_data();
    void clienteSegueORedimensionamento();
    void legendaNaoMuda();
    void umaSoMoldura();
    void molduraDescartadaNaoVolta();
};

// Where an item of the menu bar stands: "barra" for the bar itself, else its menu's name.
static QString lugar(QAction *item)
{
    // The bar is searched first, so a menu that sits on the bar is reported by its menuAction as
    // "barra". Only the three menus are then searched, and an item found nowhere gives an empty
    // string, which can never match a row of arvoreDoMenu_data.
    Master &master = Master::instancia();
    if (master.menuBar()->actions().contains(item))
        return QStringLiteral("barra");
    for (QMenu *menu : {master.mnuArquivo, master.mnuMensagens, master.mnuAjunda})
        if (menu->actions().contains(item))
            return menu->objectName();
    return {};
}

// A QMenu with the given name is returned as its menuAction, so menus and plain items are checked
// alike. If a menu and an action share a name, the menu wins.
static QAction *item(const QString &nome)
{
    Master &master = Master::instancia();
    if (auto *menu = master.findChild<QMenu *>(nome))
        return menu->menuAction();
    return master.findChild<QAction *>(nome);
}

// Samples the menu tree rather than listing it all: the first and last messages, accented titles
// and a question mark. menuGeralSegueOCatalogo checks every message. Captions of the bar entries
// and of their items keep their '&' access-key markers; message titles have none.
void TestMaster::arvoreDoMenu_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("lugar");
    QTest::addColumn<bool>("habilitado");
    QTest::addColumn<bool>("abreMenu");

    QTest::newRow("Arquivo") << "mnuArquivo"
                             << "&Arquivo"
                             << "barra" << true << true;
    QTest::newRow("Sair") << "mnuSair"
                          << "&Sair"
                          << "mnuArquivo" << true << false;
    QTest::newRow("Geral") << "mnuMensagens"
                           << "&Geral"
                           << "barra" << true << true;
    QTest::newRow("first message") << "mnuBrilhe"
                                   << "Brilhe a Sua Luz"
                                   << "mnuMensagens" << true << false;
    QTest::newRow("accented name, 8") << "mnuIndicaçãoDePedro"
                                      << "Indicação de Pedro"
                                      << "mnuMensagens" << true << false;
    QTest::newRow("accented name, 19") << "mnuSofreraPerseguições"
                                       << "Sofrerá Perseguições"
                                       << "mnuMensagens" << true << false;
    QTest::newRow("question mark, 20") << "mnuComoSofres"
                                       << "Como Sofres?"
                                       << "mnuMensagens" << true << false;
    QTest::newRow("last message") << "mnuPalavras"
                                  << "Palavras"
                                  << "mnuMensagens" << true << false;
    // "&Hoje" is a plain action placed directly on the bar. It is greyed right after start-up,
    // because the page already shown is today's, as inicioAbreAPaginaDoDia also checks.
    QTest::newRow("Hoje on the bar, greyed") << "mnuHoje"
                                             << "&Hoje"
                                             << "barra" << false << false;
    QTest::newRow("Ajuda") << "mnuAjunda"
                           << "Aj&uda"
                           << "barra" << true << true;
    QTest::newRow("Sobre") << "mnuSobre"
                           << "&Sobre"
                           << "mnuAjunda" << true << false;
}

void TestMaster::arvoreDoMenu()
{
    QFETCH(QString, nome);
    QFETCH(QString, legenda);
    QFETCH(QString, lugar);
    QFETCH(bool, habilitado);
    QFETCH(bool, abreMenu);
    // The tree is checked right after start-up. The date takes no part in any expected value of
    // these rows.
    iniciaEm(QDate(2026, 3, 10));

    QAction *a = item(nome);
    QVERIFY2(a, qPrintable(nome));
    QCOMPARE(a->text(), legenda);
    // The :: prefix is needed because the local QString fetched as lugar hides the free function
    // of the same name.
    QCOMPARE(::lugar(a), lugar);
    QCOMPARE(a->isEnabled(), habilitado);
    QCOMPARE(a->menu() != nullptr, abreMenu);
    // QAction::isVisible reports the action's own visible flag, not whether some widget is
    // currently showing it.
    QVERIFY(a->isVisible());
}

// Message k, counting from 1, must sit at index k-1 both in the menu's action list and in
// mnuMensagem, and must take its object name and title from Recursos.
void TestMaster::menuGeralSegueOCatalogo()
{
    Master &master = iniciaEm(QDate(2027, 2, 3));
    const QList<QAction *> itens = master.mnuMensagens->actions();
    QCOMPARE(itens.size(), totalMensagens);
    for (int k = 1; k <= totalMensagens; ++k) {
        QAction *a = itens.at(k - 1);
        QCOMPARE(a, master.mnuMensagem[std::size_t(k - 1)]);
        QCOMPARE(a->objectName(), Recursos::nomeItemMenu(k));
        QCOMPARE(a->text(), Recursos::titulo(k));
        // Qt reads an '&' in an action's text as an access-key marker rather than showing it, so
        // no title may contain one.
        QVERIFY2(!a->text().contains(u'&'), qPrintable(a->text()));
        QVERIFY(a->isEnabled());
    }
    // Exactly four bar entries, in this order. "&Hoje" is an action in its own right, not the
    // menuAction of a menu.
    QCOMPARE(master.menuBar()->actions(),
             (QList<QAction *>{master.mnuArquivo->menuAction(), master.mnuMensagens->menuAction(),
                               master.mnuHoje, master.mnuAjunda->menuAction()}));
    QCOMPARE(master.mnuArquivo->actions(), QList<QAction *>{master.mnuSair});
    QCOMPARE(master.mnuAjunda->actions(), QList<QAction *>{master.mnuSobre});
}

void TestMaster::menusSemAtalhosMarcasNemSeparadores()
{
    Master &master = iniciaEm(QDate(2026, 7, 4));
    QList<QAction *> todos = master.menuBar()->actions();
    for (QMenu *menu : {master.mnuArquivo, master.mnuMensagens, master.mnuAjunda})
        todos += menu->actions();
    // The menu bar's four, "&Sair", a message each, and "&Sobre".
    QCOMPARE(todos.size(), 4 + 1 + totalMensagens + 1);
    for (QAction *a : todos) {
        QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
        QVERIFY2(!a->isCheckable(), qPrintable(a->text()));
        QVERIFY2(!a->isSeparator(), qPrintable(a->text()));
        // When the text is empty, the object name is used in the failure message instead.
        QVERIFY2(!a->text().isEmpty(), qPrintable(a->objectName()));
    }
}

// Takes the character after the first '&' of each bar caption, upper-cased and in bar order:
// "&Arquivo", "&Geral", "&Hoje", "Aj&uda" give "AGHU". A caption with no '&' fails the test at
// once.
void TestMaster::teclasDeAcessoDaBarra()
{
    Master &master = iniciaEm(QDate(2026, 7, 4));
    QString teclas;
    for (QAction *a : master.menuBar()->actions()) {
        const qsizetype e = a->text().indexOf(u'&');
        QVERIFY2(e >= 0, qPrintable(a->text()));
        teclas += a->text().at(e + 1).toUpper();
    }
    QCOMPARE(teclas, QStringLiteral("AGHU"));
}

// Covers the first day of a month, a mid-month day, each possible last day including 28 February
// of a common year and 29 February of a leap year, and both 30 and 31.
void TestMaster::inicioAbreAPaginaDoDia_data()
{
    QTest::addColumn<QDate>("data");
    QTest::newRow("1st") << QDate(2026, 12, 1);
    QTest::newRow("15th") << QDate(2027, 6, 15);
    QTest::newRow("28th of February") << QDate(2027, 2, 28);
    QTest::newRow("29th of a leap-year February") << QDate(2028, 2, 29);
    QTest::newRow("30th") << QDate(2026, 11, 30);
    QTest::newRow("31st") << QDate(2026, 12, 31);
}

void TestMaster::inicioAbreAPaginaDoDia()
{
    QFETCH(QDate, data);
    Master &master = iniciaEm(data);
    // Both the open page and FuncFrases::DiaDoMes must equal the day of the month, for example 31
    // for 31 December.
    QCOMPARE(paginaAberta(), data.day());
    QCOMPARE(FuncFrases::DiaDoMes, data.day());
    // "&Hoje" is greyed because the page on show is already today's.
    QVERIFY(!master.mnuHoje->isEnabled());
    QCOMPARE(master.janelaFilhaAtiva(), Dia::instancia(data.day()).janela());
    QCOMPARE(master.janelaFilhaAtiva()->objectName(), QStringLiteral("Dia%1").arg(data.day()));
    QVERIFY(master.janelaFilhaAtiva()->isMaximized());
}

void TestMaster::framePrimeiraVez()
{
    Master &master = iniciaEm(QDate(2026, 5, 20));
    // Waits for the window to be shown before any geometry is read.
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    QCOMPARE(master.windowTitle(), QStringLiteral("Mensagens do livro \"Trevania\""));
    // 625×463 is the client area the frame starts with. larguraCliente and alturaCliente must
    // agree with it.
    QCOMPARE(master.area->viewport()->size(), QSize(625, 463));
    QCOMPARE(master.larguraCliente(), 625);
    QCOMPARE(master.alturaCliente(), 463);
    // The mask ignores the other window-state flags, such as active, and checks only that the
    // frame is neither maximised nor minimised.
    QCOMPARE(master.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), Qt::WindowNoState);
    const QRect tela = master.screen()->availableGeometry();
    // frameGeometry includes the window decorations. A one-pixel tolerance absorbs the rounding of
    // odd halves.
    QVERIFY2(qAbs(master.frameGeometry().center().x() - tela.center().x()) <= 1, "centred across");
    QVERIFY2(qAbs(master.frameGeometry().center().y() - tela.center().y()) <= 1, "centred down");
    const QList<QSize> tamanhos = master.windowIcon().availableSizes();
    QVERIFY(tamanhos.contains(QSize(16, 16)));
    QVERIFY(tamanhos.contains(QSize(32, 32)));

    // The page fills the workspace, and so does its picture box.
    auto *pagina = Dia::instancia(20).janela();
    QCOMPARE(pagina->geometry(), master.area->viewport()->rect());
    // The picture box sits at the page's origin and fills all of the 625×463 client area.
    QCOMPARE(pagina->Picture1->geometry(), QRect(0, 0, 625, 463));
}

void TestMaster::paginaMaximizadaNaoPoeBotoesNaBarra()
{
    Master &master = iniciaEm(QDate(2026, 5, 20));
    // Opening another page afterwards checks the rule for a page opened later, not only for the
    // one shown at start-up.
    FuncFrases::MostraDia(3);
    for (Qt::Corner canto : {Qt::TopLeftCorner, Qt::TopRightCorner}) {
        QWidget *w = master.menuBar()->cornerWidget(canto);
        // A corner of the bar may hold no widget at all, or a hidden one; either passes.
        QVERIFY(!w || !w->isVisible());
    }
    QVERIFY(master.janelaFilhaAtiva()->windowTitle().isEmpty());
    // An empty title and no frame mean the maximised page brings no caption or buttons of its own.
    QVERIFY(master.janelaFilhaAtiva()->windowFlags() & Qt::FramelessWindowHint);
}

void TestMaster::clienteSegueORedimensionamento_data()
{
    QTest::addColumn<QSize>("acrescimo");
    QTest::newRow("larger") << QSize(120, 90);
    // The client area grows to 745×553 in one row and shrinks to 325×213 in the other.
    QTest::newRow("smaller") << QSize(-300, -250);
}

void TestMaster::clienteSegueORedimensionamento()
{
    QFETCH(QSize, acrescimo);
    Master &master = iniciaEm(QDate(2026, 8, 9));
    QVERIFY(QTest::qWaitForWindowExposed(&master));
    // Assumes the 625×463 client area of framePrimeiraVez. The frame's menu bar and decorations do
    // not change size, so the frame's change of size carries over to the client area unchanged.
    const QSize esperado = QSize(625, 463) + acrescimo;
    master.resize(master.size() + acrescimo);
    // QTRY_COMPARE is used because the viewport and the page are laid out by events that arrive
    // after resize() returns.
    QTRY_COMPARE(master.area->viewport()->size(), esperado);
    QCOMPARE(master.larguraCliente(), esperado.width());
    QCOMPARE(master.alturaCliente(), esperado.height());
    JanelaDia *pagina = Dia::instancia(9).janela();
    QTRY_COMPARE(pagina->size(), esperado);
    QCOMPARE(pagina->Picture1->size(), esperado);

    master.showMaximized();
    // Maximising must enlarge the viewport beyond its resized width, and the picture box must keep
    // following it.
    QTRY_VERIFY(master.area->viewport()->width() > esperado.width());
    QTRY_COMPARE(pagina->Picture1->size(), master.area->viewport()->size());
}

void TestMaster::legendaNaoMuda()
{
    Master &master = iniciaEm(QDate(2026, 8, 9));
    const QString legenda = master.windowTitle();
    // Pages 1, 12 and 31, then "&Hoje", then maximising: none of these may change the frame's
    // caption.
    for (int k : {1, 12, 31}) {
        master.mnuMensagem[std::size_t(k - 1)]->trigger();
        QCOMPARE(master.windowTitle(), legenda);
    }
    master.mnuHoje->trigger();
    master.showMaximized();
    QCOMPARE(master.windowTitle(), legenda);
}

void TestMaster::umaSoMoldura()
{
    Master &master = iniciaEm(QDate(2026, 8, 9));
    FuncFrases::MostraDia(4);
    master.mnuHoje->trigger();
    QCOMPARE(&Master::instancia(), &master);
    // Today's page, 9, must be a child of this same frame after page 4 was opened and "&Hoje" went
    // back to it.
    QCOMPARE(Dia::instancia(9).janela()->window(), &master);
    const QWidgetList janelas = QApplication::topLevelWidgets();
    // Counts the top-level widgets that are Masters; there must be exactly one.
    QCOMPARE(std::count_if(janelas.begin(), janelas.end(),
                           [](QWidget *w) { return qobject_cast<Master *>(w) != nullptr; }),
             1);
}

// Reaching for the frame once it has been discarded is the caller's fault: the program stops
// there, loudly, instead of building a second frame that opens a page of its own. Run in a
// process of its own, which the fault ends.
void TestMaster::molduraDescartadaNaoVolta()
{
    // The child branch: this same executable, run with the variable set, builds the frame,
    // discards it, then asks for it again. The return is reached only if instancia() does not end
    // the process, in which case the parent sees a normal exit and fails.
    if (qEnvironmentVariableIsSet("MENSAGENS_MOLDURA_DESCARTADA")) {
        iniciaEm(QDate(2026, 8, 9));
        Master::descarta();
        Master::instancia();
        return;
    }
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("MENSAGENS_MOLDURA_DESCARTADA"), QStringLiteral("1"));
    filho.setProcessEnvironment(ambiente);
    // Where the fatal message goes, the error stream or QtTest's log, depends on Qt's version.
    filho.setProcessChannelMode(QProcess::MergedChannels);
    // Passing this slot's name makes QtTest run only this function in the child.
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("molduraDescartadaNaoVolta")});
    // A child that hangs fails the test after 60 seconds instead of blocking it.
    QVERIFY(filho.waitForFinished(60000));
    const QByteArray erros = filho.readAll();
    // QProcess reports CrashExit when the child dies abnormally, for example by abort. Any normal
    // exit, even with a failing status, is not enough. The child's output is shown when the check
    // fails.
    QVERIFY2(filho.exitStatus() == QProcess::CrashExit, erros.constData());
    QVERIFY2(erros.contains("Master::instancia"), erros.constData());
}

QTEST_MAIN(TestMaster)
#include "test_master.moc"
