// SPDX-License-Identifier: MIT
// The frame's commands: what each does to the open page and to "&Hoje", and "&Sair".
#include "pages/dia.h"
#include "programa.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QTextStream>

using namespace Programa;

class TestComandos : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { encerra(); }

    void estadoDosComandos_data();
    void estadoDosComandos();
    void sairEncerraOProcesso_data();
    void sairEncerraOProcesso();
};

// Each step: "k" for message item k, "H" for "&Hoje", "S" for "&Sobre" opened and closed again,
// "+" for the clock passing midnight into the next day.
void TestComandos::estadoDosComandos_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<int>("pagina");
    QTest::addColumn<bool>("hojeHabilitado");

    const QDate dia14(2026, 5, 14);
    QTest::newRow("start-up") << dia14 << QStringList{} << 14 << false;
    QTest::newRow("an item") << dia14 << QStringList{"7"} << 7 << true;
    QTest::newRow("an item, then Hoje") << dia14 << QStringList{"7", "H"} << 14 << false;
    QTest::newRow("the same item twice") << dia14 << QStringList{"7", "7"} << 7 << true;
    QTest::newRow("today's item") << dia14 << QStringList{"14"} << 14 << true;
    QTest::newRow("Hoje greyed at start does nothing") << dia14 << QStringList{"H"} << 14 << false;
    QTest::newRow("Hoje, then Hoje again") << dia14 << QStringList{"2", "H", "H"} << 14 << false;
    QTest::newRow("Sobre at start") << dia14 << QStringList{"S"} << 14 << false;
    QTest::newRow("Sobre after an item") << dia14 << QStringList{"30", "S"} << 30 << true;
    QTest::newRow("several items") << dia14 << QStringList{"1", "31", "29", "16"} << 16 << true;
    QTest::newRow("day change before Hoje")
        << QDate(2026, 12, 31) << QStringList{"9", "+", "H"} << 1 << false;
    QTest::newRow("day change, item stays")
        << QDate(2026, 12, 31) << QStringList{"9", "+"} << 9 << true;
}

void TestComandos::estadoDosComandos()
{
    QFETCH(QDate, hoje);
    QFETCH(QStringList, passos);
    QFETCH(int, pagina);
    QFETCH(bool, hojeHabilitado);
    Master &master = iniciaEm(hoje);

    for (const QString &passo : passos) {
        if (passo == "H") {
            master.mnuHoje->trigger();
        } else if (passo == "S") {
            const bool antes = master.mnuHoje->isEnabled();
            const int aberta = paginaAberta();
            if (!comSobreAberto(master.mnuSobre, [](Sobre &) {}))
                return;
            QCOMPARE(master.mnuHoje->isEnabled(), antes);
            QCOMPARE(paginaAberta(), aberta);
        } else if (passo == "+") {
            Programa::hoje() = Programa::hoje().addDays(1);
        } else {
            master.mnuMensagem[std::size_t(passo.toInt() - 1)]->trigger();
        }
        QVERIFY(paginaAberta() > 0);
        QCOMPARE(master.janelaFilhaAtiva(), Dia::instancia(paginaAberta()).janela());
    }
    QCOMPARE(paginaAberta(), pagina);
    QCOMPARE(master.mnuHoje->isEnabled(), hojeHabilitado);
}

void TestComandos::sairEncerraOProcesso_data()
{
    QTest::addColumn<QString>("antes");
    QTest::newRow("right after start-up") << QString();
    QTest::newRow("with Hoje enabled") << QStringLiteral("23");
}

// "&Sair" really ends the process, so it runs in a child: this same test program, told by its
// environment to start the frame and choose "&Sair".
void TestComandos::sairEncerraOProcesso()
{
    QFETCH(QString, antes);
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TESTE_SAIR"), antes.isEmpty() ? QStringLiteral("0") : antes);
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(filho.waitForFinished(20000));
    QCOMPARE(filho.exitStatus(), QProcess::NormalExit);
    QCOMPARE(filho.exitCode(), 0);
    // Nothing after the command ran: not the rest of it, not the program's end.
    QVERIFY2(!filho.readAllStandardOutput().contains("depois"), "a later step ran");
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TESTE_SAIR")) {
        Master &master = iniciaEm(QDate(2026, 5, 14));
        if (const int k = qEnvironmentVariableIntValue("TESTE_SAIR"))
            master.mnuMensagem[std::size_t(k - 1)]->trigger();
        master.mnuSair->trigger();
        QTextStream(stdout) << "depois\n";
        return 3;
    }
    TestComandos testes;
    return QTest::qExec(&testes, argc, argv);
}

#include "test_comandos.moc"
