// SPDX-License-Identifier: MIT
#include "pages/caixafigura.h"
#include "pages/dia.h"
#include "pages/recursos.h"
#include "programa.h"

#include "app/acessibilidade.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

using namespace Programa;
using namespace Qt::StringLiterals;

namespace {
// The lines of a message's text file after its title, which the name carries: the epigraph, then
// every paragraph.
QStringList linhasDoArquivo(int numero)
{
    QFile arquivo(Recursos::texto(numero));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    linhas.removeFirst();
    return linhas;
}

// A cut, "[…]", as a reader says it: at a quotation's start or end, or between words.
QString cortesDitos(QString texto)
{
    return texto.replace(QStringLiteral(u"“[…] "), QStringLiteral(u"“trecho omitido, "))
        .replace(QStringLiteral(u" […]”"), QStringLiteral(u", trecho omitido”"))
        .replace(QStringLiteral(u" […] "), QStringLiteral(u", trecho omitido, "));
}

// Every object under `raiz` in the accessibility tree, depth first.
void percorre(QAccessibleInterface *raiz, QList<QAccessibleInterface *> &todos)
{
    todos.append(raiz);
    for (int i = 0; i < raiz->childCount(); ++i)
        if (QAccessibleInterface *filho = raiz->child(i))
            percorre(filho, todos);
}

QList<QAccessibleInterface *> objetosDoFrame()
{
    QList<QAccessibleInterface *> todos;
    percorre(QAccessible::queryAccessibleInterface(&Master::instancia()), todos);
    return todos;
}
} // namespace

class TestAcessibilidade : public QObject
{
    Q_OBJECT

private slots:
    // As the program's start does, before any window.
    void initTestCase() { instalaAcessibilidade(); }
    void cleanup() { encerra(); }

    void paginaDizSuaMensagem_data();
    void paginaDizSuaMensagem();
    void paginaRecebeOFoco();
    void umSoObjetoComFoco_data();
    void umSoObjetoComFoco();
    void molduraLevaAPagina();
    void nenhumObjetoSemNome();
    void programaSeDescreve();
    void hojeDesabilitadoSemAcao();
    void sobreEModal();
    void sobreSeDescreveEmOrdem();
    void sobreAbertaTemFoco();
    void rotulosDoSobre_data();
    void rotulosDoSobre();
    void menusDizemSuasLegendas();
    void manipuladorPosteriorFica();
};

// Each page's epigraph reference as a reader says it, and whether its quotation leaves words out.
void TestAcessibilidade::paginaDizSuaMensagem_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<bool>("temCorte");
    QTest::newRow("page 1") << 1 << u"Mateus, capítulo 5, versículo 16"_s << false;
    QTest::newRow("page 2, with a cut") << 2 << u"Efésios, capítulo 5, versículo 15"_s << true;
    QTest::newRow("page 3, with a cut") << 3 << u"João, capítulo 4, versículo 35"_s << true;
    QTest::newRow("page 4")
        << 4 << u"Primeira Epístola de Paulo aos Tessalonicenses, capítulo 5, versículo 21"_s
        << false;
    QTest::newRow("page 5, with a cut")
        << 5 << u"Segunda Epístola de Paulo a Timóteo, capítulo 3, versículo 14"_s << true;
    QTest::newRow("page 6, with a cut") << 6 << u"Eclesiastes, capítulo 9, versículo 10"_s << true;
    QTest::newRow("page 7, with a cut") << 7 << u"Salmos, capítulo 33, versículo 18"_s << true;
    QTest::newRow("page 8") << 8 << u"Primeira Epístola de Pedro, capítulo 4, versículo 8"_s
                            << false;
    QTest::newRow("page 9") << 9 << u"Josué, capítulo 1, versículo 9"_s << false;
    QTest::newRow("page 10") << 10 << u"Lucas, capítulo 16, versículo 10"_s << false;
    QTest::newRow("page 11, with a cut") << 11 << u"Mateus, capítulo 6, versículo 12"_s << true;
    QTest::newRow("page 12, with a cut") << 12 << u"Lucas, capítulo 12, versículo 15"_s << true;
    QTest::newRow("page 13") << 13 << u"Gálatas, capítulo 6, versículo 7"_s << false;
    QTest::newRow("page 14, with a cut") << 14 << u"João, capítulo 4, versículo 23"_s << true;
    QTest::newRow("page 15, with a cut")
        << 15 << u"Primeira Epístola de Paulo aos Coríntios, capítulo 5, versículo 7"_s << true;
    QTest::newRow("page 16") << 16 << u"Romanos, capítulo 12, versículo 18"_s << false;
    QTest::newRow("page 17") << 17 << u"Primeira Epístola de João, capítulo 3, versículo 18"_s
                             << false;
    QTest::newRow("page 18") << 18 << u"Provérbios, capítulo 26, versículo 20"_s << false;
    QTest::newRow("page 19") << 19
                             << u"Segunda Epístola de Paulo a Timóteo, capítulo 3, versículo 12"_s
                             << false;
    QTest::newRow("page 20") << 20 << u"Primeira Epístola de Pedro, capítulo 4, versículo 16"_s
                             << false;
    QTest::newRow("page 21, with a cut")
        << 21 << u"Atos dos Apóstolos, capítulo 16, versículo 31"_s << true;
    QTest::newRow("page 22") << 22 << u"João, capítulo 1, versículo 3"_s << false;
    QTest::newRow("page 23") << 23 << u"Filipenses, capítulo 4, versículo 6"_s << false;
    QTest::newRow("page 24, with a cut") << 24 << u"Jonas, capítulo 1, versículo 3"_s << true;
    QTest::newRow("page 25, with a cut") << 25 << u"Hebreus, capítulo 12, versículo 15"_s << true;
    QTest::newRow("page 26") << 26 << u"Colossenses, capítulo 3, versículo 21"_s << false;
    QTest::newRow("page 27, with a cut")
        << 27 << u"Efésios, capítulo 6, versículos 1 e 2"_s << true;
    QTest::newRow("page 28") << 28 << u"Provérbios, capítulo 17, versículo 22"_s << false;
    QTest::newRow("page 29")
        << 29 << u"Primeira Epístola de Paulo aos Coríntios, capítulo 6, versículo 19"_s << false;
    QTest::newRow("page 30") << 30 << u"João, capítulo 8, versículo 32"_s << false;
    QTest::newRow("page 31") << 31 << u"Provérbios, capítulo 25, versículo 11"_s << false;
}

void TestAcessibilidade::paginaDizSuaMensagem()
{
    QFETCH(int, numero);
    QFETCH(QString, referencia);
    QFETCH(bool, temCorte);
    iniciaEm(QDate(2026, 1, 1));
    FuncFrases::MostraDia(qint16(numero));
    QAccessibleInterface *caixa =
        QAccessible::queryAccessibleInterface(Dia::instancia(numero).janela()->Picture1);
    QVERIFY(caixa);
    QCOMPARE(caixa->text(QAccessible::Name),
             QStringLiteral("%1. %2").arg(numero).arg(Recursos::titulo(numero)));
    const QString descricao = caixa->text(QAccessible::Description);
    QVERIFY(descricao.size() > 1500);

    // The epigraph: the quotation with its cuts said in words, then its reference in words,
    // where the file has "(Ef 6:1-2)" and "[…]".
    QStringList linhas = linhasDoArquivo(numero);
    QVERIFY(linhas.size() >= 5);
    const QString epigrafe = linhas.takeFirst();
    const qsizetype fimDaCitacao = epigrafe.lastIndexOf(u'”') + 1;
    QString citacao = epigrafe.left(fimDaCitacao);
    QCOMPARE(citacao.contains(QStringLiteral(u"[…]")), temCorte);
    QCOMPARE(descricao.section(QStringLiteral("\n\n"), 0, 0),
             cortesDitos(citacao) + u' ' + referencia + u'.');

    // Then every paragraph as written, a cut in it said in words too.
    QCOMPARE(descricao.section(QStringLiteral("\n\n"), 1),
             cortesDitos(linhas.join(QStringLiteral("\n\n"))));
    QVERIFY(!descricao.contains(QStringLiteral(u"[…]")));
    QCOMPARE(caixa->role(), QAccessible::Graphic);
    QVERIFY(caixa->state().focusable);
}

void TestAcessibilidade::rotulosDoSobre_data()
{
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<int>("ordem"); // line of the texts' file
    QTest::newRow("title, as one word") << "Label1" << 0;
    QTest::newRow("author") << "Label2(0)" << 1;
    QTest::newRow("first paragraph") << "Label3(2)" << 5;
    QTest::newRow("second paragraph") << "Label4" << 6;
}

void TestAcessibilidade::rotulosDoSobre()
{
    QFETCH(QString, rotulo);
    QFETCH(int, ordem);
    auto *label = Sobre::instancia().findChild<QLabel *>(rotulo);
    QVERIFY(label);
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(label);
    QVERIFY(ai);
    QCOMPARE(ai->text(QAccessible::Name), label->text());
    QCOMPARE(ai->text(QAccessible::Name), textosDoSobre().value(ordem));
    QVERIFY(!ai->text(QAccessible::Name).contains(QStringLiteral("  ")));
}

void TestAcessibilidade::paginaRecebeOFoco()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    master.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&master));
    QTRY_COMPARE(QApplication::focusWidget(), Dia::instancia(8).janela()->Picture1);

    FuncFrases::MostraDia(9);
    QTRY_COMPARE(QApplication::focusWidget(), Dia::instancia(9).janela()->Picture1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Dia::instancia(9).janela()->Picture1);
}

void TestAcessibilidade::umSoObjetoComFoco_data()
{
    QTest::addColumn<int>("passo");
    QTest::addColumn<int>("pagina");
    QTest::newRow("start-up") << 0 << 8;
    QTest::newRow("Tab") << 1 << 8;
    QTest::newRow("Shift+Tab") << 2 << 8;
    QTest::newRow("Geral item 12") << 3 << 12;
    QTest::newRow("Hoje after item 12") << 4 << 8;
}

// The page's picture box is the one object that a screen reader finds focused, and the only one
// it can focus; the window and the client area around it are neither.
void TestAcessibilidade::umSoObjetoComFoco()
{
    QFETCH(int, passo);
    QFETCH(int, pagina);
    Master &master = iniciaEm(QDate(2026, 1, 8));
    master.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&master));
    switch (passo) {
    case 1:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        break;
    case 2:
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case 3:
        master.mnuMensagem_Click(12);
        break;
    case 4:
        master.mnuMensagem_Click(12);
        master.mnuHoje_Click();
        break;
    default:
        break;
    }
    CaixaFigura *caixa = Dia::instancia(pagina).janela()->Picture1;
    QTRY_COMPARE(QApplication::focusWidget(), caixa);

    QStringList focados, focaveis;
    for (QAccessibleInterface *ai : objetosDoFrame()) {
        const QString quem = QStringLiteral("%1 %2 \"%3\"")
                                 .arg(ai->object() ? ai->object()->metaObject()->className() : "")
                                 .arg(int(ai->role()))
                                 .arg(ai->text(QAccessible::Name));
        if (ai->state().focused)
            focados << quem;
        if (ai->state().focusable && ai->role() != QAccessible::MenuItem)
            focaveis << quem;
    }
    const QString caixaDescrita = QStringLiteral("CaixaFigura %1 \"%2. %3\"")
                                      .arg(int(QAccessible::Graphic))
                                      .arg(pagina)
                                      .arg(Recursos::titulo(pagina));
    QCOMPARE(focados, QStringList{caixaDescrita});
    QCOMPARE(focaveis, QStringList{caixaDescrita});
}

// The frame leads to the open page's window and that to its picture, and back: the workspace
// and the window's inner container are left out, having nothing to tell.
void TestAcessibilidade::molduraLevaAPagina()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    FuncFrases::MostraDia(20);
    QAccessibleInterface *moldura = QAccessible::queryAccessibleInterface(&master);
    QAccessibleInterface *janela =
        QAccessible::queryAccessibleInterface(Dia::instancia(20).janela());
    QAccessibleInterface *caixa =
        QAccessible::queryAccessibleInterface(Dia::instancia(20).janela()->Picture1);
    QVERIFY(moldura && janela && caixa);

    QVERIFY(moldura->indexOfChild(janela) >= 0);
    QCOMPARE(moldura->child(moldura->indexOfChild(janela)), janela);
    QCOMPARE(janela->parent(), moldura);
    QCOMPARE(janela->childCount(), 1);
    QCOMPARE(janela->child(0), caixa);
    QCOMPARE(janela->indexOfChild(caixa), 0);
    QCOMPARE(caixa->parent(), janela);
    QVERIFY(!janela->state().focusable);
    for (QAccessibleInterface *objeto : objetosDoFrame())
        QVERIFY(objeto->object() != master.area);
}

// Every object a reader can meet in the frame has a name; only the menu bar, which a reader
// passes through to its items, has none.
void TestAcessibilidade::nenhumObjetoSemNome()
{
    iniciaEm(QDate(2026, 1, 8));
    FuncFrases::MostraDia(12);
    for (QAccessibleInterface *objeto : objetosDoFrame()) {
        if (objeto->role() == QAccessible::MenuBar)
            continue;
        QVERIFY2(
            !objeto->text(QAccessible::Name).isEmpty(),
            qPrintable(QStringLiteral("an unnamed object of role %1, %2")
                           .arg(int(objeto->role()))
                           .arg(objeto->object() ? objeto->object()->objectName() : QString())));
    }
}

// The program describes itself as what it is, not by the path of its file.
void TestAcessibilidade::programaSeDescreve()
{
    iniciaEm(QDate(2026, 1, 8));
    QAccessibleInterface *programa = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(programa);
    QCOMPARE(programa->role(), QAccessible::Application);
    const QString descricao = programa->text(QAccessible::Description);
    QVERIFY(!descricao.isEmpty());
    QVERIFY(!descricao.contains(QCoreApplication::applicationFilePath()));
    QVERIFY(!descricao.contains(u'/'));
}

// "Hoje" offers its one action only while it can be chosen, and the action runs the command.
void TestAcessibilidade::hojeDesabilitadoSemAcao()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(master.menuBar());
    QAccessibleInterface *hoje = barra->child(2);
    QVERIFY(hoje);
    QCOMPARE(hoje->object(), master.mnuHoje);
    QCOMPARE(hoje->parent(), barra);
    QVERIFY(hoje->state().disabled);
    QVERIFY(hoje->actionInterface());
    QCOMPARE(hoje->actionInterface()->actionNames(), QStringList());
    hoje->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(paginaAberta(), 8);

    FuncFrases::MostraDia(5);
    QVERIFY(!hoje->state().disabled);
    QCOMPARE(hoje->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    hoje->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(paginaAberta(), 8);
    QVERIFY(!master.mnuHoje->isEnabled());
}

// While it is open, the About window tells a reader that it is modal.
void TestAcessibilidade::sobreEModal()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    bool verificada = false;
    const auto verifica = [&verificada](Sobre &sobre) {
        QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(&sobre);
        QVERIFY(janela);
        QCOMPARE(janela->role(), QAccessible::Dialog);
        QVERIFY(janela->state().modal);
        verificada = true;
    };
    if (!comSobreAberto(master.mnuSobre, verifica))
        return;
    QVERIFY(verificada);
}

// Opened, the About window gives a screen reader all seven texts in reading order through its
// description, the title and the author line too; its labels label the window, so that none is
// read out of turn; its caption stays.
void TestAcessibilidade::sobreSeDescreveEmOrdem()
{
    Sobre &sobre = Sobre::instancia();
    QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(&sobre);
    QVERIFY(janela);
    QCOMPARE(janela->text(QAccessible::Name), QStringLiteral("Mensagens"));
    QStringList textos;
    for (QLabel *label : {sobre.Label1, sobre.Label2[0], sobre.Label2[1], sobre.Label3[0],
                          sobre.Label3[1], sobre.Label3[2], sobre.Label4}) {
        textos << label->text();
        QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(label);
        QVERIFY(ai);
        const auto rotulados = ai->relations(QAccessible::Labelled);
        QVERIFY2(rotulados.size() == 1 && rotulados.first().first->object() == &sobre,
                 qPrintable(label->objectName()));
    }
    const QString descricao = janela->text(QAccessible::Description);
    QCOMPARE(descricao, textos.join(u'\n'));
    QCOMPARE(descricao, textosDoSobre().join(u'\n'));
    QVERIFY(descricao.startsWith(QStringLiteral("Trevania\n")));
}

// While the About window is open it is the one focused object, so that a screen reader's "where
// am I" has something to read; Tab leaves it there.
void TestAcessibilidade::sobreAbertaTemFoco()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    master.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&master));
    bool verificada = false;
    const auto verifica = [&verificada](Sobre &sobre) {
        sobre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sobre));
        QTRY_COMPARE(QApplication::focusWidget(), &sobre);
        QTest::keyClick(&sobre, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &sobre);

        QList<QAccessibleInterface *> todos;
        percorre(QAccessible::queryAccessibleInterface(&sobre), todos);
        QStringList focados;
        for (QAccessibleInterface *ai : todos)
            if (ai->state().focused)
                focados << ai->text(QAccessible::Name);
        QCOMPARE(focados, QStringList{QStringLiteral("Mensagens")});
        QVERIFY(todos.first()->state().focusable);
        verificada = true;
    };
    if (!comSobreAberto(master.mnuSobre, verifica))
        return;
    QVERIFY(verificada);
}

void TestAcessibilidade::menusDizemSuasLegendas()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(master.menuBar());
    QVERIFY(barra);
    QStringList nomes;
    for (int i = 0; i < barra->childCount(); ++i)
        nomes << barra->child(i)->text(QAccessible::Name);
    QCOMPARE(nomes, (QStringList{"Arquivo", "Geral", "Hoje", "Ajuda"}));
    QVERIFY(barra->child(2)->state().disabled);
}

namespace {
QAccessible::UpdateHandler antesDoPosterior = nullptr;
int recebidosPeloPosterior = 0;

void manipuladorPosterior(QAccessibleEvent *evento)
{
    ++recebidosPeloPosterior;
    if (antesDoPosterior)
        antesDoPosterior(evento);
}
} // namespace

// A tool that hooks Qt's accessibility events after the program has (a test, an assistive
// technology's plugin) stays hooked: the program hands each event on and leaves whatever handler
// is installed in place.
void TestAcessibilidade::manipuladorPosteriorFica()
{
    Master &master = iniciaEm(QDate(2026, 3, 4));
    recebidosPeloPosterior = 0;
    antesDoPosterior = QAccessible::installUpdateHandler(&manipuladorPosterior);
    for (const QAccessible::Event tipo : {QAccessible::NameChanged, QAccessible::Focus}) {
        // As Qt delivers an event while assistive technology listens: to the handler installed
        // now. Without a reader (offscreen) Qt itself delivers none.
        const QAccessible::UpdateHandler atual = QAccessible::installUpdateHandler(nullptr);
        QAccessible::installUpdateHandler(atual);
        QAccessibleEvent evento(&master, tipo);
        atual(&evento);
    }
    const QAccessible::UpdateHandler instalado =
        QAccessible::installUpdateHandler(antesDoPosterior);
    QCOMPARE(recebidosPeloPosterior, 2);
    QVERIFY(instalado == &manipuladorPosterior);
}

QTEST_MAIN(TestAcessibilidade)
#include "test_acessibilidade.moc"
