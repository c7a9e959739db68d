// SPDX-License-Identifier: MIT
#include "pages/caixafigura.h"
#include "pages/dia.h"
#include "pages/recursos.h"
#include "programa.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

using namespace Programa;

namespace {
// The message as a reader hears it, built straight from the text file's lines: the epigraph,
// then every paragraph.
QString mensagemDoArquivo(int numero)
{
    QFile arquivo(Recursos::texto(numero));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(u'\n', Qt::SkipEmptyParts);
    linhas.removeFirst(); // the title, which the name carries
    return linhas.join(QStringLiteral("\n\n"));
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
    void cleanup() { encerra(); }

    void paginaDizSuaMensagem_data();
    void paginaDizSuaMensagem();
    void paginaRecebeOFoco();
    void umSoObjetoComFoco_data();
    void umSoObjetoComFoco();
    void areaLevaAPagina();
    void sobreSeDescreveEmOrdem();
    void rotulosDoSobre_data();
    void rotulosDoSobre();
    void menusDizemSuasLegendas();
};

void TestAcessibilidade::paginaDizSuaMensagem_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("nome");
    for (int n = 1; n <= 31; ++n)
        QTest::newRow(qPrintable(QStringLiteral("page %1").arg(n)))
            << n << QStringLiteral("%1. %2").arg(n).arg(Recursos::titulo(n));
}

void TestAcessibilidade::paginaDizSuaMensagem()
{
    QFETCH(int, numero);
    QFETCH(QString, nome);
    iniciaEm(QDate(2026, 1, 1));
    FuncFrases::MostraDia(qint16(numero));
    QAccessibleInterface *caixa =
        QAccessible::queryAccessibleInterface(Dia::instancia(numero).janela()->Picture1);
    QVERIFY(caixa);
    QCOMPARE(caixa->text(QAccessible::Name), nome);
    const QString descricao = caixa->text(QAccessible::Description);
    QCOMPARE(descricao, mensagemDoArquivo(numero));
    QVERIFY(descricao.startsWith(u'“'));
    QVERIFY(descricao.size() > 1500);
    QCOMPARE(caixa->role(), QAccessible::Graphic);
    QVERIFY(caixa->state().focusable);
}

void TestAcessibilidade::rotulosDoSobre_data()
{
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("title, as one word") << "Label1"
                                        << "Trevania";
    QTest::newRow("author") << "Label2(0)"
                            << "DE AURELINO";
    QTest::newRow("first paragraph") << "Label3(2)"
                                     << "Os trechos breves";
    QTest::newRow("second paragraph") << "Label4"
                                      << "Este calendário";
}

void TestAcessibilidade::rotulosDoSobre()
{
    QFETCH(QString, rotulo);
    QFETCH(QString, inicio);
    auto *label = Sobre::instancia().findChild<QLabel *>(rotulo);
    QVERIFY(label);
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(label);
    QVERIFY(ai);
    QCOMPARE(ai->text(QAccessible::Name), label->text());
    QVERIFY(ai->text(QAccessible::Name).startsWith(inicio));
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

// The workspace is a plain container that leads to the open page, and back from it, so that a
// screen reader finds the page in the tree without announcing the workspace.
void TestAcessibilidade::areaLevaAPagina()
{
    Master &master = iniciaEm(QDate(2026, 1, 8));
    FuncFrases::MostraDia(20);
    QAccessibleInterface *area = QAccessible::queryAccessibleInterface(master.area);
    QVERIFY(area);
    QCOMPARE(area->role(), QAccessible::Client);
    QCOMPARE(area->childCount(), 1);
    QAccessibleInterface *janela = area->child(0);
    QVERIFY(janela);
    QCOMPARE(janela->object(), Dia::instancia(20).janela());
    QCOMPARE(area->indexOfChild(janela), 0);
    QVERIFY(!janela->state().focusable);

    QList<QAccessibleInterface *> todos;
    percorre(janela, todos);
    QAccessibleInterface *caixa =
        QAccessible::queryAccessibleInterface(Dia::instancia(20).janela()->Picture1);
    QVERIFY(todos.contains(caixa));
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
    QVERIFY(descricao.startsWith(QStringLiteral("Trevania\nDE AURELINO\npor ")));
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

QTEST_MAIN(TestAcessibilidade)
#include "test_acessibilidade.moc"
