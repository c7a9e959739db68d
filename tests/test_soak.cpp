// SPDX-License-Identifier: MIT
// A long run of the frame's commands in a fixed random order, checking after every command that
// the frame's state is what the commands so far imply.
#include "pages/catalogo.h"
#include "pages/dia.h"
#include "programa.h"

#include <QApplication>
#include <QTimer>

#include <random>

using namespace Programa;

namespace {

// The commands the soak test can issue. Each one is drawn by weight in comandosAoAcaso.
enum class Comando
{
    Mensagem,
    // Calls MostraDia with 0 or totalMensagens + 1, both outside the pages.
    ForaDaFaixa,
    Hoje,
    Sobre,
    Redimensiona,
    // Changes only the date that hoje() returns; no menu item is used.
    MudaODia
};

// The state the commands so far imply.
struct Modelo
{
    int pagina = 0; // the open page, 0 for none
    // Whether "&Hoje" should be enabled.
    bool hojeHabilitado = false;
    // The expected FuncFrases::DiaDoMes. Only the "&Hoje" command changes it.
    qint16 diaDoMes = 0;
};

// Closes the About window as soon as it is the active modal window.
void fechaSobreQuandoAbrir(QObject *contexto)
{
    // The timer is parented to contexto, so it is destroyed with it. An interval of 0 makes it
    // fire whenever the event loop is idle, including inside a modal window's own loop. It keeps
    // polling until a modal window appears, closes that window, then deletes itself.
    auto *vigia = new QTimer(contexto);
    vigia->setInterval(0);
    QObject::connect(vigia, &QTimer::timeout, vigia, [vigia] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->close();
            vigia->deleteLater();
        }
    });
    vigia->start();
}

// What differs between the frame and the model, or an empty string.
QString divergencia(const Modelo &modelo)
{
    // The checks run in a fixed order and the first mismatch is returned: page count, page number,
    // instance, maximised state, "&Hoje", DiaDoMes, then any modal window.
    Master &master = Master::instancia();
    const QList<JanelaDia *> abertas = paginasAbertas();
    if (abertas.size() > 1)
        return QStringLiteral("%1 pages are open").arg(abertas.size());
    // The number of the only open page, or 0 when no page is open.
    const int aberta = abertas.isEmpty() ? 0 : abertas.first()->numero();
    if (aberta != modelo.pagina)
        return QStringLiteral("page %1 is open, expected %2").arg(aberta).arg(modelo.pagina);
    if (aberta != 0) {
        JanelaDia *janela = abertas.first();
        if (Dia::instancia(aberta).janela() != janela)
            return QStringLiteral("page %1's window is not its instance's").arg(aberta);
        if (!janela->isMaximized())
            return QStringLiteral("page %1 is not maximised").arg(aberta);
    }
    if (master.mnuHoje->isEnabled() != modelo.hojeHabilitado)
        return QStringLiteral("\"&Hoje\" is %1")
            .arg(modelo.hojeHabilitado ? "disabled" : "enabled");
    if (FuncFrases::DiaDoMes != modelo.diaDoMes)
        return QStringLiteral("DiaDoMes is %1, expected %2")
            .arg(FuncFrases::DiaDoMes)
            .arg(modelo.diaDoMes);
    if (QApplication::activeModalWidget())
        return QStringLiteral("a modal window is still open");
    return {};
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { encerra(); }

    void comandosAoAcaso();
};

void TestSoak::comandosAoAcaso()
{
    constexpr int totalComandos = 20000;
    // std::mt19937 is fully specified by the C++ standard, so a fixed seed gives the same command
    // sequence on every platform.
    std::mt19937 acaso(20240515);
    // Returns a value from 0 to n-1; n must be positive.
    auto sorteia = [&acaso](int n) { return int(acaso() % unsigned(n)); };

    const QDate inicio(2025, 3, 9);
    Master &master = iniciaEm(inicio);
    // At start-up, page 9 of 9 March is open, "&Hoje" is greyed, and DiaDoMes is 9.
    Modelo modelo{inicio.day(), false, qint16(inicio.day())};
    QString erro = divergencia(modelo);
    QVERIFY2(erro.isEmpty(), qPrintable(QStringLiteral("at start-up: ") + erro));

    // Weights of the commands, out of 100.
    const std::pair<Comando, int> pesos[] = {
        {Comando::Mensagem, 40}, {Comando::ForaDaFaixa, 5},   {Comando::Hoje, 20},
        {Comando::Sobre, 3},     {Comando::Redimensiona, 12}, {Comando::MudaODia, 20},
    };

    for (int passo = 1; passo <= totalComandos; ++passo) {
        // Walks down the weights until the draw falls below one. The weights add up to 100, so
        // every draw from 0 to 99 picks a command. For example, 47 minus 40 leaves 7, minus 5
        // leaves 2, and 2 is below 20, so "&Hoje" is chosen.
        int sorteio = sorteia(100);
        Comando comando = Comando::Mensagem;
        for (const auto &[c, peso] : pesos) {
            if (sorteio < peso) {
                comando = c;
                break;
            }
            sorteio -= peso;
        }

        QString descricao;
        switch (comando) {
        case Comando::Mensagem: {
            const int k = 1 + sorteia(totalMensagens);
            descricao = QStringLiteral("message item %1").arg(k);
            master.mnuMensagem[std::size_t(k - 1)]->trigger();
            modelo.pagina = k;
            // Any message opened through the menu enables "&Hoje", even today's own page; DiaDoMes
            // is left as it was.
            modelo.hojeHabilitado = true;
            break;
        }
        case Comando::ForaDaFaixa: {
            // Either out-of-range value leaves no page open but still enables "&Hoje".
            const qint16 k = sorteia(2) ? 0 : totalMensagens + 1;
            descricao = QStringLiteral("MostraDia(%1)").arg(k);
            FuncFrases::MostraDia(k);
            modelo.pagina = 0;
            modelo.hojeHabilitado = true;
            break;
        }
        case Comando::Hoje:
            descricao = QStringLiteral("\"&Hoje\"");
            // A greyed "&Hoje" is not triggered, so the model is left as it was.
            if (master.mnuHoje->isEnabled()) {
                master.mnuHoje->trigger();
                // Uses the day of hoje() as it stands now, which MudaODia may have changed. For
                // example, 9 March 2025 opens page 9.
                modelo.diaDoMes = qint16(hoje().day());
                modelo.pagina = modelo.diaDoMes;
                modelo.hojeHabilitado = false;
            }
            break;
        case Comando::Sobre:
            descricao = QStringLiteral("\"&Sobre\" opened and closed");
            // The watcher is armed before the trigger, so it can close the About window while the
            // trigger is still running. The model does not change.
            fechaSobreQuandoAbrir(&master);
            master.mnuSobre->trigger();
            break;
        case Comando::Redimensiona: {
            // Width is drawn from 300 to 1199 and height from 200 to 899. The model has nothing
            // that depends on size; only the page's maximised state is checked.
            const QSize tamanho(300 + sorteia(900), 200 + sorteia(700));
            descricao =
                QStringLiteral("frame resized to %1x%2").arg(tamanho.width()).arg(tamanho.height());
            master.resize(tamanho);
            break;
        }
        case Comando::MudaODia: {
            // A month is drawn from 2024 to 2026, then a day within that month's length, so
            // February 2024 gives days 1 to 29.
            const QDate mes(2024 + sorteia(3), 1 + sorteia(12), 1);
            hoje() = mes.addDays(sorteia(mes.daysInMonth()));
            descricao = QStringLiteral("the date becomes %1").arg(hoje().toString(Qt::ISODate));
            break;
        }
        }

        // The state is checked right after the command and again after pending events have run.
        // This catches a state that is correct only until queued events arrive.
        erro = divergencia(modelo);
        if (erro.isEmpty()) {
            QCoreApplication::processEvents();
            erro = divergencia(modelo);
        }
        QVERIFY2(
            erro.isEmpty(),
            qPrintable(QStringLiteral("after command %1, %2: %3").arg(passo).arg(descricao, erro)));
    }
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
