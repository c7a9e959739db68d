// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// What a screen reader is given where the printed text would be read out as letters and signs:
// a Bible reference, "(2Tm 3:14)", and the cut mark "[…]". The pictures keep the printed forms.
namespace TextoFalado {
// The book's name as a reader of the Almeida Corrigida Fiel says it, for its abbreviation
// ("2Tm"); empty for an abbreviation the table does not know.
QString livro(QStringView sigla);

// "(Ef 6:1-2)" becomes "Efésios, capítulo 6, versículos 1 e 2". A reference of another form is
// returned as written, so that nothing of it is lost.
QString referencia(const QString &origem);

// Every "[…]" in `texto` said as "trecho omitido", set off from the words beside it by commas.
QString comCortesFalados(const QString &texto);

// Where comCortesFalados said words in place of a cut: the cut's span in the text given, blanks
// around it included, and the span of the words in what it returns.
struct Troca
{
    qsizetype inicio;
    qsizetype fim;
    qsizetype ditoInicio;
    qsizetype ditoFim;
};
// The same, telling each place where it did so.
QString comCortesFalados(const QString &texto, QList<Troca> &trocas);
} // namespace TextoFalado
