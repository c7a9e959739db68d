// SPDX-License-Identifier: MIT
#include "pages/catalogo.h"
#include "pages/mensagem.h"
#include "pages/recursos.h"
#include "pages/textofalado.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks how TextoFalado turns a page's written text into text ready to be spoken. Every page's
// epigraph must cite its book by an abbreviation the table knows, references such as "(Mt 5:16)"
// must become spoken phrases, and the "[…]" cut marks must become "trecho omitido". Each _data
// slot declares columns and adds rows. QtTest then runs the matching slot once per row, and that
// slot reads the row's values with QFETCH.
class TestTextoFalado : public QObject
{
    Q_OBJECT

private slots:
    void siglaDeCadaEpigrafeNaTabela_data();
    void siglaDeCadaEpigrafeNaTabela();
    void referencia_data();
    void referencia();
    void cortes_data();
    void cortes();
};

void TestTextoFalado::siglaDeCadaEpigrafeNaTabela_data()
{
    QTest::addColumn<int>("numero");
    // One row per page, from 1 through totalMensagens, so a page added to the count is checked
    // without editing the test.
    for (int n = 1; n <= totalMensagens; ++n)
        QTest::newRow(qPrintable(QStringLiteral("page %1").arg(n))) << n;
}

// A revised epigraph that cites a book by an abbreviation the table lacks would be read out
// letter by letter; this says which.
void TestTextoFalado::siglaDeCadaEpigrafeNaTabela()
{
    QFETCH(int, numero);
    // The page is parsed the same way the generator parses it. A parse failure fails only this row
    // and shows the parser's message.
    QFile arquivo(Recursos::texto(numero));
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QString erro;
    const std::optional<Mensagem> m =
        analisarMensagem(arquivo.readAll(), Recursos::titulo(numero), erro);
    QVERIFY2(m, qPrintable(erro));
    // An origem such as "(Mt 5:16)" loses its opening parenthesis through mid(1), and section(' ',
    // 0, 0) keeps the text up to the first space, so sigla is "Mt".
    const QString sigla = m->origem.mid(1).section(u' ', 0, 0);
    QVERIFY2(!TextoFalado::livro(sigla).isEmpty(),
             qPrintable(QStringLiteral("%1 in %2").arg(sigla, m->origem)));
    // referencia returns its input unchanged when it cannot read it. Equality therefore means the
    // reference would be spoken as written, as with "(Sl 23)", which has no verse.
    QVERIFY2(TextoFalado::referencia(m->origem) != m->origem, qPrintable(m->origem));
}

void TestTextoFalado::referencia_data()
{
    QTest::addColumn<QString>("escrita");
    QTest::addColumn<QString>("falada");
    // A range of two verses is joined with "e" (6:1-2), and a longer range with "a" (12:15-17). An
    // unknown book, a missing verse or missing parentheses leave the string exactly as it was.
    QTest::newRow("one verse") << u"(Mt 5:16)"_s << u"Mateus, capítulo 5, versículo 16"_s;
    QTest::newRow("a numbered book")
        << u"(2Tm 3:14)"_s << u"Segunda Epístola de Paulo a Timóteo, capítulo 3, versículo 14"_s;
    QTest::newRow("two verses") << u"(Ef 6:1-2)"_s << u"Efésios, capítulo 6, versículos 1 e 2"_s;
    QTest::newRow("three verses") << u"(Lc 12:15-17)"_s
                                  << u"Lucas, capítulo 12, versículos 15 a 17"_s;
    QTest::newRow("an accented abbreviation")
        << u"(Êx 20:12)"_s << u"Êxodo, capítulo 20, versículo 12"_s;
    // "Jo" and "Jn" must map to different books, so each gets its own row.
    QTest::newRow("Jo is João, not Jonas") << u"(Jo 1:3)"_s << u"João, capítulo 1, versículo 3"_s;
    QTest::newRow("Jn is Jonas") << u"(Jn 1:3)"_s << u"Jonas, capítulo 1, versículo 3"_s;
    QTest::newRow("the last book") << u"(Ap 3:20)"_s << u"Apocalipse, capítulo 3, versículo 20"_s;
    QTest::newRow("an unknown book, as written") << u"(Xy 1:2)"_s << u"(Xy 1:2)"_s;
    QTest::newRow("no verse, as written") << u"(Sl 23)"_s << u"(Sl 23)"_s;
    QTest::newRow("no parentheses, as written") << u"Mt 5:16"_s << u"Mt 5:16"_s;
}

void TestTextoFalado::referencia()
{
    QFETCH(QString, escrita);
    QFETCH(QString, falada);
    QCOMPARE(TextoFalado::referencia(escrita), falada);
}

void TestTextoFalado::cortes_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("falado");
    // A cut at the start is followed by a comma, a cut at the end is preceded by one, and a cut in
    // the middle gets a comma on both sides. An ellipsis without brackets is left alone.
    QTest::newRow("at the start") << u"“[…] Crê no Senhor.”"_s
                                  << u"“trecho omitido, Crê no Senhor.”"_s;
    QTest::newRow("at the end") << u"“Tu, porém, permanece […]”"_s
                                << u"“Tu, porém, permanece, trecho omitido”"_s;
    QTest::newRow("in the middle") << u"“Honra a teu pai […] e a tua mãe.”"_s
                                   << u"“Honra a teu pai, trecho omitido, e a tua mãe.”"_s;
    QTest::newRow("two cuts") << u"“[…] vede […]”"_s << u"“trecho omitido, vede, trecho omitido”"_s;
    QTest::newRow("none") << u"“Assim resplandeça a vossa luz.”"_s
                          << u"“Assim resplandeça a vossa luz.”"_s;
    QTest::newRow("three dots are not a cut") << u"“E então…”"_s << u"“E então…”"_s;
}

void TestTextoFalado::cortes()
{
    QFETCH(QString, escrito);
    QFETCH(QString, falado);
    QCOMPARE(TextoFalado::comCortesFalados(escrito), falado);
}

// QTEST_MAIN supplies main and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestTextoFalado)
#include "test_textofalado.moc"
