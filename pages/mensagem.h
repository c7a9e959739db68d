// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// One message as written in messages/diaNN.txt.
struct Mensagem
{
    QString titulo;
    QString citacao; // the epigraph's quotation, typographic quotes included
    QString origem;  // where it comes from, parentheses included: "(Mt 5:16)"
    QStringList paragrafos;
};

// Reads a message file's bytes: UTF-8, the title on line 1 (must equal `tituloEsperado`), the
// epigraph “…” (source) on line 2, an empty line 3, then 4 to 6 one-line paragraphs separated
// by single empty lines. On a malformed text it returns nothing and says why in `erro`.
std::optional<Mensagem> analisarMensagem(QByteArrayView conteudo, const QString &tituloEsperado,
                                         QString &erro);
