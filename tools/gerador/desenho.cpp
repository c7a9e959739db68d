// SPDX-License-Identifier: MIT
#include "desenho.h"

#include <QFile>
#include <QTextStream>

void erroDoGerador(const QString &mensagem)
{
    QTextStream(stderr) << "mensagens-gerador: " << mensagem << '\n';
}

std::optional<Desenho> lerDesenho(const QString &caminho, int lado)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erroDoGerador(QStringLiteral("cannot read %1: %2").arg(caminho, arquivo.errorString()));
        return std::nullopt;
    }
    Desenho desenho{lado, {}};
    int linhas = 0;
    int numero = 0;
    while (!arquivo.atEnd()) {
        const QByteArray linha = arquivo.readLine().trimmed();
        ++numero;
        if (linha.isEmpty() || linha.startsWith('#'))
            continue;
        if (linha.size() != lado || ++linhas > lado) {
            erroDoGerador(QStringLiteral("%1:%2: the drawing must be %3 lines of %3 characters")
                              .arg(caminho)
                              .arg(numero)
                              .arg(lado));
            return std::nullopt;
        }
        for (const char c : linha) {
            if (c == '.')
                desenho.pixels.push_back(-1);
            else if (c >= '0' && c <= '9')
                desenho.pixels.push_back(c - '0');
            else if (c >= 'a' && c <= 'f')
                desenho.pixels.push_back(c - 'a' + 10);
            else {
                erroDoGerador(
                    QStringLiteral("%1:%2: '%3' is neither '.' nor a palette index 0-9a-f")
                        .arg(caminho)
                        .arg(numero)
                        .arg(QChar::fromLatin1(c)));
                return std::nullopt;
            }
        }
    }
    if (linhas != lado) {
        erroDoGerador(QStringLiteral("%1: %2 lines of pixels, expected %3")
                          .arg(caminho)
                          .arg(linhas)
                          .arg(lado));
        return std::nullopt;
    }
    return desenho;
}

QImage imagemDoDesenho(const Desenho &desenho)
{
    QImage imagem(desenho.lado, desenho.lado, QImage::Format_ARGB32);
    for (int y = 0; y < desenho.lado; ++y)
        for (int x = 0; x < desenho.lado; ++x) {
            const int indice = desenho.at(x, y);
            imagem.setPixel(x, y, indice < 0 ? 0u : paletaPadrao[static_cast<std::size_t>(indice)]);
        }
    return imagem;
}
