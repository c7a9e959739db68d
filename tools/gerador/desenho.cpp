// SPDX-License-Identifier: MIT
#include "desenho.h"

#include "gerador.h"

#include <QFile>

// Reads a square text pixel map into a Desenho and turns a Desenho into an ARGB image. lerDesenho
// reads line by line and skips blank lines and lines starting with '#'. Every other line must have
// exactly `lado` characters, and there must be exactly `lado` such lines; each character becomes a
// palette index, or -1 for '.'. On any problem it reports the file, and the line where known,
// through falha and returns nothing. imagemDoDesenho looks each index up in paletaPadrao and turns
// -1 into fully transparent 0.
std::optional<Desenho> lerDesenho(const QString &caminho, int lado)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        falha(caminho, arquivo.errorString());
        return std::nullopt;
    }
    Desenho desenho{lado, {}};
    int linhas = 0;
    int numero = 0;
    while (!arquivo.atEnd()) {
        // trimmed() strips the newline, including a "\r\n" ending, along with any surrounding
        // spaces before the width check.
        const QByteArray linha = arquivo.readLine().trimmed();
        ++numero;
        if (linha.isEmpty() || linha.startsWith('#'))
            continue;
        // ++linhas runs only when the width matches. A surplus line is reported at its own line
        // number, while too few lines are caught after the loop.
        if (linha.size() != lado || ++linhas > lado) {
            falha(QStringLiteral("%1:%2").arg(caminho).arg(numero),
                  QStringLiteral("the drawing must be %1 lines of %1 characters").arg(lado));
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
                falha(QStringLiteral("%1:%2").arg(caminho).arg(numero),
                      QStringLiteral("'%1' is neither '.' nor a palette index 0-9a-f")
                          .arg(QChar::fromLatin1(c)));
                return std::nullopt;
            }
        }
    }
    if (linhas != lado) {
        falha(caminho, QStringLiteral("%1 lines of pixels, expected %2").arg(linhas).arg(lado));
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
