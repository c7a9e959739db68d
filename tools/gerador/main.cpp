// SPDX-License-Identifier: MIT
#include "gerador.h"

#include <QGuiApplication>
#include <QTextStream>

// mensagens-gerador <assets> <output> [paginas] [icone] [icone-grande] [sobre]
// Draws the program's pictures from the sources under <assets> into <output>; with no step
// named, it runs them all. The output is the same, byte for byte, on every run.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList args = QGuiApplication::arguments().mid(1);
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: mensagens-gerador <assets> <output> [paginas] [icone] "
                               "[icone-grande] [sobre]\n";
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
            QTextStream(stderr) << "mensagens-gerador: unknown step " << passo << '\n';
        if (!ok)
            return 1;
    }
    return 0;
}
