// SPDX-License-Identifier: MIT
#include "pages/diagramacao.h"

#include "pages/mensagem.h"

#include <algorithm>

namespace {

// Page geometry, in pixels of the 1x picture.
constexpr qreal margem = margemDaPagina;
constexpr qreal topoNumero = 9;    // top edge to the top of the day number
constexpr qreal folgaInferior = 5; // lowest descender to the bottom edge
constexpr qreal pxNumero = 40;
constexpr qreal pxTitulo = 16;
constexpr qreal pxEpigrafe = 12.5;
constexpr qreal pxTextoMaximo = 13;
constexpr qreal pxTextoMinimo = 9;
constexpr qreal entrelinhaMinima = 1.2; // baseline to baseline, in font sizes
constexpr qreal entreParagrafosMinimo = 0.45;
constexpr qreal larguraEpigrafe = 0.75; // of the text column

struct Palavra
{
    QString texto;
    const Fonte *fonte;
    qreal px;
    qreal largura;
    qreal espaco; // width of the blank after it
};

Palavra palavra(const QString &texto, const Fonte &fonte, qreal px)
{
    return {texto, &fonte, px, fonte.largura(texto, px), fonte.largura(QStringLiteral(" "), px)};
}

std::vector<Palavra> palavras(const QString &texto, const Fonte &fonte, qreal px)
{
    std::vector<Palavra> lista;
    for (const QString &p : texto.split(u' ', Qt::SkipEmptyParts))
        lista.push_back(palavra(p, fonte, px));
    return lista;
}

struct Linha
{
    std::size_t inicio;
    std::size_t fim;
    qreal largura;
};

// Fills each line with as many words as fit in `limite`; a word wider than that gets a line of
// its own, and is caught by the caller.
std::vector<Linha> quebrar(const std::vector<Palavra> &lista, qreal limite)
{
    std::vector<Linha> linhas;
    for (std::size_t i = 0; i < lista.size();) {
        Linha l{i, i + 1, lista[i].largura};
        while (l.fim < lista.size()) {
            const qreal comMais = l.largura + lista[l.fim - 1].espaco + lista[l.fim].largura;
            if (comMais > limite)
                break;
            l.largura = comMais;
            ++l.fim;
        }
        linhas.push_back(l);
        i = l.fim;
    }
    return linhas;
}

qreal larguraLinha(const std::vector<Palavra> &lista, std::size_t inicio, std::size_t fim)
{
    qreal largura = lista[inicio].largura;
    for (std::size_t i = inicio + 1; i < fim; ++i)
        largura += lista[i - 1].espaco + lista[i].largura;
    return largura;
}

// Brings a word down to a paragraph's last line when it would otherwise stand there alone.
void evitarViuva(const std::vector<Palavra> &lista, std::vector<Linha> &linhas)
{
    if (linhas.size() < 2)
        return;
    Linha &penultima = linhas[linhas.size() - 2];
    Linha &ultima = linhas.back();
    if (ultima.fim - ultima.inicio != 1 || penultima.fim - penultima.inicio < 3)
        return;
    --penultima.fim;
    --ultima.inicio;
    penultima.largura = larguraLinha(lista, penultima.inicio, penultima.fim);
    ultima.largura = larguraLinha(lista, ultima.inicio, ultima.fim);
}

// The same number of lines as a plain fill of `limite` gives, but as even in length as possible.
std::vector<Linha> quebrarEquilibrado(const std::vector<Palavra> &lista, qreal limite)
{
    const std::size_t quantas = quebrar(lista, limite).size();
    qreal baixo = 0;
    qreal alto = limite;
    while (alto - baixo > 0.25) {
        const qreal meio = (baixo + alto) / 2;
        if (quebrar(lista, meio).size() == quantas)
            alto = meio;
        else
            baixo = meio;
    }
    return quebrar(lista, alto);
}

qreal alturaMaiuscula(const Fonte &fonte, qreal px)
{
    return -fonte.contorno(QStringLiteral("H"), px, {}).boundingRect().top();
}

// Sets `linha` of `lista`, words of `parte`, with its right end at `direita`.
void assentar(Diagramacao &pagina, const std::vector<Palavra> &lista, const Linha &linha, int parte,
              qreal direita, qreal base)
{
    qreal x = direita - linha.largura;
    qreal acima = 0;
    qreal abaixo = 0;
    const int indice = int(pagina.linhas.size());
    for (std::size_t i = linha.inicio; i < linha.fim; ++i) {
        const Palavra &p = lista[i];
        pagina.palavras.push_back({p.texto, p.fonte, p.px, {x, base}, parte, indice});
        acima = std::max(acima, p.fonte->ascendente(p.px));
        abaixo = std::max(abaixo, p.fonte->descendente(p.px));
        x += p.largura + p.espaco;
    }
    pagina.linhas.emplace_back(direita - linha.largura, base - acima, linha.largura,
                               acima + abaixo);
}

void centrar(Diagramacao &pagina, int largura, const QString &texto, int parte, const Fonte &fonte,
             qreal px, qreal base)
{
    const std::vector<Palavra> lista = palavras(texto, fonte, px);
    const Linha linha = quebrar(lista, qInf()).front();
    assentar(pagina, lista, linha, parte, (largura + linha.largura) / 2, base);
}

struct Corpo
{
    std::vector<std::vector<Palavra>> paragrafos;
    std::vector<std::vector<Linha>> linhas;
    qreal px = 0;
};

Corpo quebrarCorpo(const Mensagem &m, const Fonte &fonte, qreal px, qreal coluna)
{
    Corpo corpo;
    corpo.px = px;
    for (const QString &p : m.paragrafos) {
        corpo.paragrafos.push_back(palavras(p, fonte, px));
        corpo.linhas.push_back(quebrar(corpo.paragrafos.back(), coluna));
        evitarViuva(corpo.paragrafos.back(), corpo.linhas.back());
    }
    return corpo;
}

bool cabe(const std::vector<Palavra> &lista, const std::vector<Linha> &linhas, qreal limite)
{
    return std::ranges::all_of(linhas, [limite](const Linha &l) { return l.largura <= limite; }) &&
           !lista.empty();
}

} // namespace

bool diagramar(Diagramacao &pagina, int largura, int altura, int numero, const Mensagem &m,
               const Fontes &f, QString &erro)
{
    const qreal direita = largura - margem;
    const qreal coluna = largura - 2 * margem;

    const QString numeroTexto = QString::number(numero);
    const QRectF caixaNumero = f.negrito.contorno(numeroTexto, pxNumero, {}).boundingRect();
    const qreal baseNumero = topoNumero - caixaNumero.top();
    centrar(pagina, largura, numeroTexto, Numero, f.negrito, pxNumero, baseNumero);

    const qreal baseTitulo = baseNumero + 10 + alturaMaiuscula(f.negrito, pxTitulo);
    const QString titulo = m.titulo.toUpper();
    if (f.negrito.largura(titulo, pxTitulo) > coluna) {
        erro = QStringLiteral("the title is too wide for the page");
        return false;
    }
    centrar(pagina, largura, titulo, Titulo, f.negrito, pxTitulo, baseTitulo);

    std::vector<Palavra> epigrafe = palavras(m.citacao, f.italico, pxEpigrafe);
    QString origem = m.origem;
    epigrafe.push_back(palavra(origem.replace(u' ', QChar::Nbsp), f.regular, pxEpigrafe));
    const std::vector<Linha> linhasEpigrafe =
        quebrarEquilibrado(epigrafe, larguraEpigrafe * coluna);
    if (!cabe(epigrafe, linhasEpigrafe, coluna)) {
        erro = QStringLiteral("the epigraph does not fit the page");
        return false;
    }
    qreal base = baseTitulo + 14 + alturaMaiuscula(f.italico, pxEpigrafe);
    for (std::size_t i = 0; i < linhasEpigrafe.size(); ++i) {
        if (i > 0)
            base += 1.25 * pxEpigrafe;
        assentar(pagina, epigrafe, linhasEpigrafe[i], Citacao, direita, base);
    }
    // The source is the epigraph's last word, set in the same run as the quotation.
    pagina.palavras.back().parte = Origem;
    const qreal fimEpigrafe = base;

    for (qreal px = pxTextoMaximo; px >= pxTextoMinimo; px -= 0.25) {
        const Corpo corpo = quebrarCorpo(m, f.regular, px, coluna);
        const qreal primeira = fimEpigrafe + 16 + alturaMaiuscula(f.regular, px);
        const qreal ultima = altura - folgaInferior - f.regular.descendente(px);
        qreal quebras = 0;
        for (const std::vector<Linha> &l : corpo.linhas)
            quebras += qreal(l.size());
        const auto paragrafos = qreal(corpo.linhas.size());
        const qreal natural =
            (quebras - 1) * entrelinhaMinima * px + (paragrafos - 1) * entreParagrafosMinimo * px;
        if (natural > ultima - primeira)
            continue;
        for (std::size_t p = 0; p < corpo.paragrafos.size(); ++p)
            if (!cabe(corpo.paragrafos[p], corpo.linhas[p], coluna)) {
                erro = QStringLiteral("paragraph %1 has a word too long for the page").arg(p + 1);
                return false;
            }

        // Every line gap gets one share of the spare height, a paragraph break one more.
        const qreal parte = (ultima - primeira - natural) / (quebras - 1 + paragrafos - 1);
        base = primeira;
        for (std::size_t p = 0; p < corpo.paragrafos.size(); ++p) {
            if (p > 0)
                base += (entrelinhaMinima + entreParagrafosMinimo) * px + 2 * parte;
            for (std::size_t l = 0; l < corpo.linhas[p].size(); ++l) {
                if (l > 0)
                    base += entrelinhaMinima * px + parte;
                assentar(pagina, corpo.paragrafos[p], corpo.linhas[p][l], Paragrafo + int(p),
                         direita, base);
            }
        }
        return true;
    }
    erro = QStringLiteral("the text does not fit the page even at %1 px").arg(pxTextoMinimo);
    return false;
}
