// SPDX-License-Identifier: MIT
#include "pages/mensagem.h"

#include <QRegularExpression>
#include <QStringDecoder>

std::optional<Mensagem> analisarMensagem(QByteArrayView conteudo, const QString &tituloEsperado,
                                         QString &erro)
{
    // The decoder reports bad UTF-8 through hasError only after the whole view has been converted,
    // so the check follows the conversion and any invalid byte rejects the file.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texto = utf8(conteudo);
    if (utf8.hasError()) {
        erro = QStringLiteral("not valid UTF-8");
        return std::nullopt;
    }
    if (texto.contains(u'\r')) {
        erro = QStringLiteral("carriage return found; lines must end with LF only");
        return std::nullopt;
    }
    QStringList linhas = texto.split(u'\n');
    // A final newline leaves one empty last element: "a\nb\n" splits into three parts and drops
    // back to two. A second blank line at the end survives and fails further down.
    if (linhas.size() > 1 && linhas.last().isEmpty())
        linhas.removeLast();
    if (linhas.size() < 4) {
        erro = QStringLiteral("too short: expected title, epigraph, empty line, paragraphs");
        return std::nullopt;
    }

    Mensagem m;
    m.titulo = linhas[0];
    if (m.titulo != tituloEsperado) {
        erro = QStringLiteral("line 1: title \"%1\" differs from the catalogue's \"%2\"")
                   .arg(m.titulo, tituloEsperado);
        return std::nullopt;
    }

    // A quotation in typographic quotes with some non-blank and no inner quote mark, one space,
    // then a parenthesised source with no blank just inside either parenthesis and no inner
    // parenthesis.
    static const QRegularExpression epigrafe(
        QStringLiteral(u"^(“[^“”]*\\S[^“”]*”) (\\([^()\\s][^()]*[^()\\s]\\))$"));
    const QRegularExpressionMatch partes = epigrafe.match(linhas[1]);
    if (!partes.hasMatch()) {
        erro = QStringLiteral(u"line 2: expected the epigraph as “quotation” (source)");
        return std::nullopt;
    }
    m.citacao = partes.captured(1);
    m.origem = partes.captured(2);

    if (!linhas[2].isEmpty()) {
        erro = QStringLiteral("line 3: must be empty");
        return std::nullopt;
    }
    for (qsizetype i = 3; i < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        // Index 3 and every second index after it must hold paragraphs. The indices between them
        // must be empty lines.
        const bool deParagrafo = (i - 3) % 2 == 0;
        if (deParagrafo && (linha.isEmpty() || linha != linha.trimmed())) {
            erro = QStringLiteral("line %1: expected a paragraph with no blanks at either end")
                       .arg(i + 1);
            return std::nullopt;
        }
        if (!deParagrafo && !linha.isEmpty()) {
            erro =
                QStringLiteral("line %1: paragraphs must be separated by an empty line").arg(i + 1);
            return std::nullopt;
        }
        if (deParagrafo)
            m.paragrafos.append(linha);
    }
    // Each index at an odd distance from 3 was already checked empty. An odd count means the text
    // ends on such an index: five lines end on an empty index 4.
    if (linhas.size() % 2 != 0) {
        erro = QStringLiteral("the text ends with an empty line");
        return std::nullopt;
    }
    // Four to six paragraphs means ten to fourteen lines: the first three lines, plus the
    // paragraphs and one separator between each two.
    if (m.paragrafos.size() < 4 || m.paragrafos.size() > 6) {
        erro = QStringLiteral("%1 paragraphs; expected 4 to 6").arg(m.paragrafos.size());
        return std::nullopt;
    }
    return m;
}
