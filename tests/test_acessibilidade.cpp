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
} // namespace

class TestAcessibilidade : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { encerra(); }

    void paginaDizSuaMensagem_data();
    void paginaDizSuaMensagem();
    void paginaRecebeOFoco();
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
