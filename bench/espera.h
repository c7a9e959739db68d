// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Ends an event loop once a widget has received a paint event. The filter lets the paint go on:
// the loop returns only after the whole frame it belongs to has been painted and flushed.
class FimNaPintura : public QObject
{
public:
    // Without a loop of its own, it ends the application's main loop.
    explicit FimNaPintura(QWidget *alvo, QEventLoop *laco = nullptr) : m_laco(laco)
    {
        alvo->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint) {
            if (m_laco)
                m_laco->quit();
            else
                QCoreApplication::exit(0); // quit() would close the windows first
        }
        return false;
    }

private:
    QPointer<QEventLoop> m_laco;
};

// Runs the events until `alvo` has been painted.
inline void esperaPintura(QWidget *alvo)
{
    QEventLoop laco;
    FimNaPintura fim(alvo, &laco);
    laco.exec();
}

// The process's resident set size now, in KiB, as the kernel counts it.
inline long rssAtualKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files under /proc report no size: read them to their end.
    for (const QByteArray &linha : status.readAll().split('\n')) {
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Each benchmark program runs one of these, named by its first argument:
//   inicio   start-up, until today's page is painted first
//   trocas   start-up, then one switch to each of the 31 pages in turn
//   memoria  start-up, one round of the 31 switches, then 100 more; prints the RSS after
//            start-up, after the first round and at the end
enum class Modo
{
    Inicio,
    Trocas,
    Memoria
};

// The mode the command line names; any other word ends the program with status 2.
inline Modo modoDe(int argc, char *argv[])
{
    const QByteArray nome = argc > 1 ? QByteArray(argv[1]) : QByteArray("inicio");
    if (nome == "inicio")
        return Modo::Inicio;
    if (nome == "trocas")
        return Modo::Trocas;
    if (nome == "memoria")
        return Modo::Memoria;
    std::fprintf(stderr, "usage: %s [inicio|trocas|memoria]\n", argv[0]);
    std::exit(2);
}

inline constexpr int voltasDeMemoria = 100;

inline void imprimeRss(const char *quando)
{
    std::printf("rss-%s %ld\n", quando, rssAtualKiB());
    std::fflush(stdout);
}

// After the start-up, what the mode asks for with `trocaTodas` (a switch to each page in turn),
// then the end. Nothing after the measured part: the programs end without tearing down.
template <typename TrocaTodas> [[noreturn]] void terminaNoModo(Modo modo, TrocaTodas trocaTodas)
{
    if (modo == Modo::Trocas) {
        trocaTodas();
    } else if (modo == Modo::Memoria) {
        imprimeRss("inicio");
        trocaTodas();
        imprimeRss("primeira-volta");
        for (int volta = 0; volta < voltasDeMemoria; ++volta)
            trocaTodas();
        imprimeRss("depois");
    }
    std::_Exit(EXIT_SUCCESS);
}
