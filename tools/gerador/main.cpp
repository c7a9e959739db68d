// SPDX-License-Identifier: MIT
#include "gerador.h"

#include <QGuiApplication>
#include <QTextStream>

bool falha(const QString &onde, const QString &erro)
{
    QTextStream(stderr) << "mensagens-gerador: " << onde << ": " << erro << '\n';
    return false;
}

// mensagens-gerador <assets> <output> [paginas] [icone] [icone-grande] [sobre]
// Draws the program's pictures from the sources under <assets> into <output>; with no step
// named, it runs them all. The output is the same, byte for byte, on every run.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() < 2) {
        falha(QStringLiteral("usage"), QStringLiteral("mensagens-gerador <assets> <output> "
                                                      "[paginas] [icone] [icone-grande] [sobre]"));
        return 2;
    }
    const QDir entrada(args.takeFirst());
    const QDir saida(args.takeFirst());
    if (args.isEmpty())
        args = {"paginas", "icone", "icone-grande", "sobre"};

    for (const QString &passo : args) {
        bool ok = false;
        if (passo == "paginas")
            ok = gerarPaginas(entrada, saida);
        else if (passo == "icone")
            ok = gerarIcone(entrada, saida);
        else if (passo == "icone-grande")
            ok = gerarIconeGrande(entrada, saida);
        else if (passo == "sobre")
            ok = gerarSobre(entrada, saida);
        else
            falha(passo, QStringLiteral("no such step"));
        if (!ok)
            return 1;
    }
    return 0;
}
