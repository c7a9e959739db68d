// SPDX-License-Identifier: MIT
#include "contornos/barramento/papeldosmenus.h"
#include "contornos/menus/ativacaorepetida.h"
#include "pages/caixafigura.h"
#include "pages/dia.h"
#include "pages/recursos.h"
#include "programa.h"

#include "app/acessibilidade.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QMenu>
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

// A window, or another object, whose active state a case sets.
class Ativavel : public QAccessibleObject
{
public:
    Ativavel(QObject *objeto, QAccessible::Role papel) : QAccessibleObject(objeto), m_papel(papel)
    {}

    bool ativa = false;

    QAccessibleInterface *parent() const override { return nullptr; }
    QAccessibleInterface *child(int /*indice*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface * /*filho*/) const override { return -1; }
    QString text(QAccessible::Text /*t*/) const override { return {}; }
    QAccessible::Role role() const override { return m_papel; }
    QAccessible::State state() const override
    {
        QAccessible::State estado;
        estado.active = ativa;
        return estado;
    }

private:
    QAccessible::Role m_papel;
};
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
    void menusDaBarraSaoMenus_data();
    void menusDaBarraSaoMenus();
    void ativacaoSoQuandoMuda_data();
    void ativacaoSoQuandoMuda();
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
    // A pane: a reader would announce a window, then its picture, by the same name.
    QCOMPARE(janela->role(), QAccessible::Pane);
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

// Opened, the About window gives a screen reader all seven texts in reading order through the
// description of the object that takes its focus, the title and the author line too; its labels
// label the window, so that none is read out of turn; its caption stays, and only the caption.
void TestAcessibilidade::sobreSeDescreveEmOrdem()
{
    Sobre &sobre = Sobre::instancia();
    QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(&sobre);
    QVERIFY(janela);
    QCOMPARE(janela->text(QAccessible::Name), QStringLiteral("Mensagens"));
    QCOMPARE(janela->text(QAccessible::Description), QString());
    QVERIFY(sobre.focusWidget());
    QAccessibleInterface *interior = QAccessible::queryAccessibleInterface(sobre.focusWidget());
    QVERIFY(interior);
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
    const QString descricao = interior->text(QAccessible::Description);
    QCOMPARE(descricao, textos.join(u'\n'));
    QCOMPARE(descricao, textosDoSobre().join(u'\n'));
    QVERIFY(descricao.startsWith(QStringLiteral("Trevania\n")));
}

// While the About window is open one object in it has the focus, so that a screen reader's
// "where am I" has something to read, and its read-title command finds the dialog among the
// focused object's ancestors; it has no name for a reader to hear, and Tab leaves it there.
void TestAcessibilidade::sobreAbertaTemFoco()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    master.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&master));
    bool verificada = false;
    const auto verifica = [&verificada](Sobre &sobre) {
        sobre.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&sobre));
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &sobre);
        QWidget *foco = QApplication::focusWidget();
        QCOMPARE(foco->parentWidget(), &sobre);
        QTest::keyClick(foco, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), foco);

        QAccessibleInterface *janela = QAccessible::queryAccessibleInterface(&sobre);
        QList<QAccessibleInterface *> todos;
        percorre(janela, todos);
        QList<QAccessibleInterface *> focados;
        for (QAccessibleInterface *ai : todos)
            if (ai->state().focused)
                focados << ai;
        QCOMPARE(focados.size(), 1);
        QCOMPARE(focados.first()->object(), foco);
        QVERIFY(focados.first()->state().focusable);
        QCOMPARE(focados.first()->text(QAccessible::Name), QString());
        QCOMPARE(focados.first()->parent(), janela);
        QCOMPARE(janela->role(), QAccessible::Dialog);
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

void TestAcessibilidade::menusDaBarraSaoMenus_data()
{
    QTest::addColumn<QString>("objeto");
    QTest::addColumn<bool>("menu");
    QTest::newRow("Arquivo's drop-down") << "mnuArquivo" << true;
    QTest::newRow("Geral's drop-down") << "mnuMensagens" << true;
    QTest::newRow("Ajuda's drop-down") << "mnuAjunda" << true;
    QTest::newRow("a menu of no menu bar") << "avulso" << false;
    QTest::newRow("the menu bar") << "barra" << false;
    QTest::newRow("Arquivo on the menu bar") << "itemArquivo" << false;
    QTest::newRow("an item of a menu") << "mnuSair" << false;
    QTest::newRow("the frame") << "Master" << false;
}

// A reader's tool takes a menu bar's drop-down menus, and them alone, for menus.
void TestAcessibilidade::menusDaBarraSaoMenus()
{
    QFETCH(QString, objeto);
    QFETCH(bool, menu);
    Master &master = iniciaEm(QDate(2026, 1, 8));
    QMenu avulso(QStringLiteral("Avulso"));
    avulso.addAction(QStringLiteral("Item"));
    QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(master.menuBar());
    const QHash<QString, QAccessibleInterface *> objetos = {
        {"mnuArquivo", QAccessible::queryAccessibleInterface(master.mnuArquivo)},
        {"mnuMensagens", QAccessible::queryAccessibleInterface(master.mnuMensagens)},
        {"mnuAjunda", QAccessible::queryAccessibleInterface(master.mnuAjunda)},
        {"avulso", QAccessible::queryAccessibleInterface(&avulso)},
        {"barra", barra},
        {"itemArquivo", barra->child(0)},
        {"mnuSair", QAccessible::queryAccessibleInterface(master.mnuArquivo)->child(0)},
        {"Master", QAccessible::queryAccessibleInterface(&master)},
    };
    QAccessibleInterface *ai = objetos.value(objeto);
    QVERIFY(ai);
    QCOMPARE(eMenuDaBarra(ai), menu);
}

void TestAcessibilidade::ativacaoSoQuandoMuda_data()
{
    QTest::addColumn<QAccessible::Role>("papel");
    QTest::addColumn<QList<bool>>("estados"); // the object's active state at each event
    QTest::addColumn<QList<bool>>("repetidas");
    QTest::newRow("a window activated again")
        << QAccessible::Window << QList{true, true, true} << QList{false, true, true};
    QTest::newRow("a window deactivated, then activated")
        << QAccessible::Window << QList{true, false, true} << QList{false, false, false};
    QTest::newRow("a window deactivated again")
        << QAccessible::Window << QList{false, false, true} << QList{false, true, false};
    QTest::newRow("a dialog, which the bridge tells nothing of")
        << QAccessible::Dialog << QList{true, true} << QList{false, false};
}

// A window's change of active state reaches a reader only when the window's state is not the
// one last told for it.
void TestAcessibilidade::ativacaoSoQuandoMuda()
{
    QFETCH(QAccessible::Role, papel);
    QFETCH(QList<bool>, estados);
    QFETCH(QList<bool>, repetidas);
    QObject objeto;
    // Qt's accessibility keeps the object's interface from the first event on, and deletes it
    // with the object.
    auto *janela = new Ativavel(&objeto, papel);
    QList<bool> vistas;
    for (const bool ativa : estados) {
        janela->ativa = ativa;
        QAccessible::State mudou;
        mudou.active = true;
        QAccessibleStateChangeEvent evento(janela, mudou);
        vistas << ativacaoRepetida(&evento);
    }
    QCOMPARE(vistas, repetidas);

    // Any other change of state is let through.
    QAccessible::State foco;
    foco.focused = true;
    QAccessibleStateChangeEvent outra(janela, foco);
    QVERIFY(!ativacaoRepetida(&outra));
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
