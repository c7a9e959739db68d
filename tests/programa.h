// SPDX-License-Identifier: MIT
#pragma once

// Starts the program afresh on a chosen date, as its start-up does, and tears it down again.

#include "about/sobre.h"
#include "app/master.h"
#include "pages/janeladia.h"
#include "selection/funcfrases.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QList>
#include <QMdiArea>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace Programa {

inline QDate &hoje()
{
    static QDate data;
    return data;
}

// Noon of that day in the local time zone.
inline QDateTime relogio()
{
    return QDateTime(hoje(), QTime(12, 0));
}

// Creates the frame, whose load step opens the page of `data`, and shows it.
inline Master &iniciaEm(QDate data)
{
    hoje() = data;
    FuncFrases::defineRelogio(&relogio);
    Master &master = Master::cria();
    master.mostraCentrada();
    return master;
}

// The About window's texts as written in their source file, in reading order.
inline QStringList textosDoSobre()
{
    QFile arquivo(QStringLiteral(MENSAGENS_ASSETS "/about/textos.txt"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(arquivo.readAll()).trimmed().split(u'\n');
}

// Chooses `abre`, which shows the About window modally, runs `verifica` on the window once it is
// open, and closes it as the reader does. A failed check ends `verifica` alone, and the window is
// closed all the same: left open, it would hold the test in its modal loop until the timeout.
// True while the test has failed nowhere; where checks follow, the test stops at a failure with
// `if (!comSobreAberto(...)) return;`.
inline bool comSobreAberto(QAction *abre, const std::function<void(Sobre &)> &verifica)
{
    QTimer aberta;
    aberta.setSingleShot(true);
    QObject::connect(&aberta, &QTimer::timeout, [&verifica] {
        const QPointer<Sobre> sobre = qobject_cast<Sobre *>(QApplication::activeModalWidget());
        if (!sobre) {
            if (QWidget *outra = QApplication::activeModalWidget())
                outra->close();
            QFAIL("the open modal window is not the About window");
        }
        verifica(*sobre);
        if (sobre && sobre->isVisible())
            sobre->close();
        if (sobre && sobre->isVisible()) {
            sobre->done(QDialog::Rejected);
            QFAIL("the reader's close left the About window open");
        }
    });
    aberta.start(0);
    abre->trigger();
    if (aberta.isActive())
        QTest::qFail("the About window did not open modally", __FILE__, __LINE__);
    return !QTest::currentTestFailed();
}

inline void encerra()
{
    Master::descarta();
    FuncFrases::DiaDoMes = 0;
    FuncFrases::defineRelogio(nullptr);
}

// The page windows in the frame. A page is open exactly while its window exists, so a closed
// page that left a window behind, hidden or not, counts here too.
inline QList<JanelaDia *> paginasAbertas()
{
    QList<JanelaDia *> abertas;
    for (QMdiSubWindow *janela : Master::instancia().area->subWindowList())
        if (auto *pagina = qobject_cast<JanelaDia *>(janela))
            abertas.append(pagina);
    return abertas;
}

// The number of the one open page, 0 when none is open, -1 when several are.
inline int paginaAberta()
{
    const QList<JanelaDia *> abertas = paginasAbertas();
    if (abertas.size() > 1)
        return -1;
    return abertas.isEmpty() ? 0 : abertas.first()->numero();
}

// A page picture as the page shows it: at natural size on the light blue, transparent pixels
// undrawn.
inline QImage sobreAzulClaro(const QImage &figura)
{
    QImage composta(figura.size(), QImage::Format_RGB32);
    composta.fill(QColor(128, 128, 255));
    QPainter(&composta).drawImage(0, 0, figura);
    return composta;
}

// Pixels of `tela` from `origem` on that differ from `esperado`, over the part both cover; with a
// tolerance, those where a colour channel differs by more than it.
inline int diferencasAlem(const QImage &tela, QPoint origem, const QImage &esperado, int tolerancia)
{
    int n = 0;
    for (int y = 0; y < esperado.height() && origem.y() + y < tela.height(); ++y)
        for (int x = 0; x < esperado.width() && origem.x() + x < tela.width(); ++x) {
            const QRgb a = tela.pixel(origem + QPoint(x, y));
            const QRgb b = esperado.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > tolerancia || qAbs(qGreen(a) - qGreen(b)) > tolerancia ||
                qAbs(qBlue(a) - qBlue(b)) > tolerancia)
                ++n;
        }
    return n;
}

inline int diferencas(const QImage &tela, QPoint origem, const QImage &esperado)
{
    return diferencasAlem(tela, origem, esperado, 0);
}

} // namespace Programa
