// SPDX-License-Identifier: MIT
#include "pages/textofalado.h"

#include <QRegularExpression>

#include <array>
#include <string_view>

namespace {
// Turns printed forms that a screen reader would spell out into words: Bible references, through a
// table of 66 book abbreviations, and the cut mark "[…]", said as "trecho omitido". livro looks an
// abbreviation up in the table; referencia parses a parenthesised reference and returns its input
// unchanged when the form or the book is unknown. comCortesFalados rebuilds the text cut by cut
// and records, in each Troca, where the cut was in the input and where its words are in the
// output, so a caller can map spoken text back to printed text.
struct Livro
{
    std::u16string_view sigla;
    std::u16string_view nome;
};

// The whole canon, so that a revised epigraph from any book is still said in words. The
// numbered books are said as their titles read, "Segunda Epístola de Paulo a Timóteo": "2" before
// a name is not how a reader says it.
constexpr std::array<Livro, 66> livros{{
    {u"Gn", u"Gênesis"},
    {u"Êx", u"Êxodo"},
    {u"Lv", u"Levítico"},
    {u"Nm", u"Números"},
    {u"Dt", u"Deuteronômio"},
    {u"Js", u"Josué"},
    {u"Jz", u"Juízes"},
    {u"Rt", u"Rute"},
    {u"1Sm", u"Primeiro Livro de Samuel"},
    {u"2Sm", u"Segundo Livro de Samuel"},
    {u"1Rs", u"Primeiro Livro dos Reis"},
    {u"2Rs", u"Segundo Livro dos Reis"},
    {u"1Cr", u"Primeiro Livro das Crônicas"},
    {u"2Cr", u"Segundo Livro das Crônicas"},
    {u"Ed", u"Esdras"},
    {u"Ne", u"Neemias"},
    {u"Et", u"Ester"},
    {u"Jó", u"Jó"},
    {u"Sl", u"Salmos"},
    {u"Pv", u"Provérbios"},
    {u"Ec", u"Eclesiastes"},
    {u"Ct", u"Cantares de Salomão"},
    {u"Is", u"Isaías"},
    {u"Jr", u"Jeremias"},
    {u"Lm", u"Lamentações de Jeremias"},
    {u"Ez", u"Ezequiel"},
    {u"Dn", u"Daniel"},
    {u"Os", u"Oséias"},
    {u"Jl", u"Joel"},
    {u"Am", u"Amós"},
    {u"Ob", u"Obadias"},
    {u"Jn", u"Jonas"},
    {u"Mq", u"Miquéias"},
    {u"Na", u"Naum"},
    {u"Hc", u"Habacuque"},
    {u"Sf", u"Sofonias"},
    {u"Ag", u"Ageu"},
    {u"Zc", u"Zacarias"},
    {u"Ml", u"Malaquias"},
    {u"Mt", u"Mateus"},
    {u"Mc", u"Marcos"},
    {u"Lc", u"Lucas"},
    {u"Jo", u"João"},
    {u"At", u"Atos dos Apóstolos"},
    {u"Rm", u"Romanos"},
    {u"1Co", u"Primeira Epístola de Paulo aos Coríntios"},
    {u"2Co", u"Segunda Epístola de Paulo aos Coríntios"},
    {u"Gl", u"Gálatas"},
    {u"Ef", u"Efésios"},
    {u"Fp", u"Filipenses"},
    {u"Cl", u"Colossenses"},
    {u"1Ts", u"Primeira Epístola de Paulo aos Tessalonicenses"},
    {u"2Ts", u"Segunda Epístola de Paulo aos Tessalonicenses"},
    {u"1Tm", u"Primeira Epístola de Paulo a Timóteo"},
    {u"2Tm", u"Segunda Epístola de Paulo a Timóteo"},
    {u"Tt", u"Tito"},
    {u"Fm", u"Filemom"},
    {u"Hb", u"Hebreus"},
    {u"Tg", u"Tiago"},
    {u"1Pe", u"Primeira Epístola de Pedro"},
    {u"2Pe", u"Segunda Epístola de Pedro"},
    {u"1Jo", u"Primeira Epístola de João"},
    {u"2Jo", u"Segunda Epístola de João"},
    {u"3Jo", u"Terceira Epístola de João"},
    {u"Jd", u"Judas"},
    {u"Ap", u"Apocalipse"},
}};

// Wraps the table's UTF-16 view as a QStringView without copying, so that entries compare directly
// with the argument.
QStringView vista(std::u16string_view s)
{
    return {s.data(), qsizetype(s.size())};
}
} // namespace

QString TextoFalado::livro(QStringView sigla)
{
    // Linear search with an exact, case-sensitive comparison: "gn" finds nothing and yields an
    // empty string.
    for (const Livro &l : livros)
        if (vista(l.sigla) == sigla)
            return vista(l.nome).toString();
    return {};
}

QString TextoFalado::referencia(const QString &origem)
{
    // Captures 1 book ("2Tm"), 2 chapter, 3 first verse and 4 an optional last verse. It is
    // anchored at both ends, so the parentheses are required. Unicode properties let \w match "Ê"
    // in "Êx" and "ó" in "Jó".
    static const QRegularExpression forma(
        QStringLiteral(R"(^\((\d?\w+) (\d+):(\d+)(?:-(\d+))?\)$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch partes = forma.match(origem);
    // A failed match and an unknown book both leave the name empty, and the text is returned as
    // written.
    const QString nome = partes.hasMatch() ? livro(partes.capturedView(1)) : QString();
    if (nome.isEmpty())
        return origem;
    QString dito = QStringLiteral("%1, capítulo %2, ").arg(nome, partes.captured(2));
    const QString primeiro = partes.captured(3);
    const QString ultimo = partes.captured(4);
    // "(Jo 3:16)" becomes "João, capítulo 3, versículo 16".
    if (ultimo.isEmpty())
        return dito + QStringLiteral("versículo ") + primeiro;
    // Two verses are "1 e 2"; a longer run is "1 a 3".
    const bool seguidos = ultimo.toInt() == primeiro.toInt() + 1;
    // "(Ef 6:1-2)": 2 == 1 + 1 gives "versículos 1 e 2"; "(Sl 23:1-3)" gives "versículos 1 a 3".
    return dito + QStringLiteral("versículos %1 %2 %3")
                      .arg(primeiro, seguidos ? QStringLiteral("e") : QStringLiteral("a"), ultimo);
}

QString TextoFalado::comCortesFalados(const QString &texto)
{
    // For callers that do not need the spans; the list is dropped.
    QList<Troca> trocas;
    return comCortesFalados(texto, trocas);
}

QString TextoFalado::comCortesFalados(const QString &texto, QList<Troca> &trocas)
{
    // The blanks on both sides are swallowed with the mark, so the commas added below take their
    // place and the Troca's span includes them.
    static const QRegularExpression corte(QStringLiteral(u"\\s*\\[…\\]\\s*"));
    QString dito;
    qsizetype depois = 0;
    // depois is where the previous match ended; the text between matches is copied unchanged.
    for (const QRegularExpressionMatch &m : corte.globalMatch(texto)) {
        const QStringView antes = QStringView(texto).mid(depois, m.capturedStart() - depois);
        dito += antes;
        // Words before or after the cut are set off from it as a reader pauses around it; the
        // quotation's own marks are not words.
        const bool palavrasAntes = !antes.isEmpty() && !antes.endsWith(u'“');
        const QStringView resto = QStringView(texto).mid(m.capturedEnd());
        const bool palavrasDepois = !resto.isEmpty() && !resto.startsWith(u'”');
        // Taken before the leading comma, so the said span covers the commas as well as the words.
        const qsizetype ditoInicio = dito.size();
        if (palavrasAntes)
            dito += QStringLiteral(", ");
        dito += QStringLiteral("trecho omitido");
        if (palavrasDepois)
            dito += QStringLiteral(", ");
        // "Deus […] amor": the match " […] " spans 4 to 9, dito becomes "Deus, trecho omitido, "
        // (22 long), giving Troca {4, 9, 4, 22}.
        trocas.append({m.capturedStart(), m.capturedEnd(), ditoInicio, dito.size()});
        depois = m.capturedEnd();
    }
    // The tail after the last cut; with no cut this is the whole text.
    dito += QStringView(texto).mid(depois);
    return dito;
}
