// SPDX-License-Identifier: MIT
#include "pages/textodapagina.h"

#include "pages/catalogo.h"
#include "pages/diagramacao.h"
#include "pages/mensagem.h"
#include "pages/recursos.h"

#include <QFile>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {
QByteArray recurso(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

bool carregaFontes(Fontes &f)
{
    return f.regular.carregarDados(
               recurso(QStringLiteral(":/fonts/LiberationSerif-Regular.ttf"))) &&
           f.negrito.carregarDados(recurso(QStringLiteral(":/fonts/LiberationSerif-Bold.ttf"))) &&
           f.italico.carregarDados(recurso(QStringLiteral(":/fonts/LiberationSerif-Italic.ttf")));
}

// One drawn character: its box in the picture, and its line.
struct Desenhado
{
    QRectF caixa;
    int linha;
};

// The drawn characters of one part, in reading order, and for each character of the part's own
// text the drawn one it is (a blank between words: the gap between them, on the line of the word
// before).
std::vector<Desenhado> desenhados(const Diagramacao &d, int parte, const QString &fonte)
{
    std::vector<Desenhado> tracados;
    for (const PalavraAssentada &p : d.palavras) {
        if (p.parte != parte)
            continue;
        const QRectF &linha = d.linhas[std::size_t(p.linha)];
        QList<qreal> avancos = p.fonte->avancos(p.texto, p.px);
        if (avancos.size() != p.texto.size()) // a character of two UTF-16 units: even shares
            avancos =
                QList<qreal>(p.texto.size(), p.fonte->largura(p.texto, p.px) /
                                                 qreal(std::max<qsizetype>(1, p.texto.size())));
        qreal x = p.origem.x();
        for (const qreal avanco : avancos) {
            tracados.push_back({QRectF(x, linha.top(), avanco, linha.height()), p.linha});
            x += avanco;
        }
    }
    std::vector<Desenhado> porCaractere;
    std::size_t proximo = 0;
    const bool espacosDesenhados = parte == Origem; // set as no-break spaces, inside the word
    for (const QChar c : fonte) {
        if (tracados.empty())
            break;
        if (c == u' ' && !espacosDesenhados && proximo > 0) {
            const Desenhado &antes = tracados[proximo - 1];
            Desenhado vao = antes;
            if (proximo < tracados.size() && tracados[proximo].linha == antes.linha)
                vao.caixa = QRectF(QPointF(antes.caixa.right(), antes.caixa.top()),
                                   QPointF(tracados[proximo].caixa.left(), antes.caixa.bottom()));
            porCaractere.push_back(vao);
            continue;
        }
        porCaractere.push_back(tracados[std::min(proximo, tracados.size() - 1)]);
        ++proximo;
    }
    return porCaractere;
}
} // namespace

TextoDaPagina::TextoDaPagina(int numero) : m_numero(numero)
{
    QString erro;
    const std::optional<Mensagem> m =
        analisarMensagem(recurso(Recursos::texto(numero)), Recursos::titulo(numero), erro);
    if (!m)
        return;
    m_partes = {QString::number(numero), m->titulo, m->citacao, m->origem};
    for (const QString &p : m->paragrafos)
        m_partes.push_back(p);

    acrescenta(m_partes[Numero], Numero, {});
    separa(QStringLiteral(". "));
    acrescenta(m_partes[Titulo], Titulo, {});
    separa(QStringLiteral("\n"));
    QList<TextoFalado::Troca> trocas;
    acrescenta(TextoFalado::comCortesFalados(m->citacao, trocas), Citacao, trocas);
    separa(QStringLiteral(" "));
    const QString referencia = TextoFalado::referencia(m->origem);
    acrescenta(referencia, Origem, {{0, m->origem.size(), 0, referencia.size()}});
    for (qsizetype i = 0; i < m->paragrafos.size(); ++i) {
        separa(i == 0 ? QStringLiteral(".\n\n") : QStringLiteral("\n\n"));
        trocas.clear();
        const QString &paragrafo = m->paragrafos[i];
        acrescenta(TextoFalado::comCortesFalados(paragrafo, trocas), Paragrafo + int(i), trocas);
    }
}

// `dito` is what a reader hears of the part's own text: the same characters, but for the spans
// `trocas` says in other words.
void TextoDaPagina::acrescenta(const QString &dito, int parte,
                               const QList<TextoFalado::Troca> &trocas)
{
    qsizetype i = 0;
    qsizetype desvio = 0; // from a position in `dito` to the same character in `fonte`
    for (const TextoFalado::Troca &t : trocas) {
        for (; i < t.ditoInicio; ++i)
            m_ligacoes.push_back({parte, i + desvio, i + desvio + 1, 0, 1});
        const auto n = qreal(t.ditoFim - t.ditoInicio);
        for (; i < t.ditoFim; ++i)
            m_ligacoes.push_back({parte, t.inicio, t.fim, qreal(i - t.ditoInicio) / n,
                                  qreal(i - t.ditoInicio + 1) / n});
        desvio = t.fim - t.ditoFim;
    }
    for (; i < dito.size(); ++i)
        m_ligacoes.push_back({parte, i + desvio, i + desvio + 1, 0, 1});
    m_texto += dito;
    Q_ASSERT(m_ligacoes.size() == std::size_t(m_texto.size()));
}

// A pause a reader hears between parts lies on the last character before it.
void TextoDaPagina::separa(const QString &pausa)
{
    const Ligacao anterior = m_ligacoes.back();
    for (qsizetype i = 0; i < pausa.size(); ++i)
        m_ligacoes.push_back(anterior);
    m_texto += pausa;
}

QString TextoDaPagina::mensagem() const
{
    const qsizetype quebra = m_texto.indexOf(u'\n');
    return quebra < 0 ? QString() : m_texto.mid(quebra + 1);
}

void TextoDaPagina::diagrama() const
{
    if (m_diagramado)
        return;
    m_diagramado = true;
    if (m_texto.isEmpty())
        return;
    const EntradaCatalogo &entrada = entradaCatalogo(m_numero);
    Fontes f;
    Diagramacao d;
    QString erro;
    Mensagem m{m_partes[Titulo], m_partes[Citacao], m_partes[Origem], {}};
    for (std::size_t i = Paragrafo; i < m_partes.size(); ++i)
        m.paragrafos.append(m_partes[i]);
    if (!carregaFontes(f) ||
        !diagramar(d, entrada.larguraFigura, entrada.alturaFigura, m_numero, m, f, erro))
        return;

    // A face's ascent reaches higher than its glyphs: the day number's box would start above the
    // picture, where nothing is drawn.
    const QRectF figura(0, 0, entrada.larguraFigura, entrada.alturaFigura);
    for (QRectF &linha : d.linhas)
        linha = linha.intersected(figura);
    std::vector<std::vector<Desenhado>> partes;
    for (std::size_t p = 0; p < m_partes.size(); ++p)
        partes.push_back(desenhados(d, int(p), m_partes[p]));
    for (const Ligacao &l : m_ligacoes) {
        const std::vector<Desenhado> &parte = partes[std::size_t(l.parte)];
        if (parte.empty()) {
            m_retangulos.emplace_back();
            m_linhaDe.push_back(m_linhaDe.empty() ? 0 : m_linhaDe.back());
            continue;
        }
        // The characters it stands for, blanks left out where there is more than blanks.
        QRectF caixa;
        int linha = -1;
        const QString &fonte = m_partes[std::size_t(l.parte)];
        const bool soBrancos = std::all_of(fonte.begin() + l.inicio, fonte.begin() + l.fim,
                                           [](QChar c) { return c == u' '; });
        for (qsizetype i = l.inicio; i < l.fim && std::size_t(i) < parte.size(); ++i) {
            if (fonte[i] == u' ' && !soBrancos && l.parte != Origem)
                continue;
            const Desenhado &c = parte[std::size_t(i)];
            if (linha < 0)
                linha = c.linha;
            if (c.linha == linha)
                caixa = caixa.isNull() ? c.caixa : caixa.united(c.caixa);
        }
        const qreal largura = caixa.width();
        caixa.setLeft(caixa.left() + l.de * largura);
        caixa.setWidth((l.ate - l.de) * largura);
        m_retangulos.push_back(caixa);
        m_linhaDe.push_back(std::max(linha, 0));
    }
    m_caixas = d.linhas;
    // Lines in the order of the text; a line no character lies on starts where the next does.
    m_inicioDaLinha.assign(d.linhas.size() + 1, int(m_linhaDe.size()));
    for (int i = int(m_linhaDe.size()) - 1; i >= 0; --i)
        m_inicioDaLinha[std::size_t(m_linhaDe[std::size_t(i)])] = i;
    for (std::size_t k = d.linhas.size(); k-- > 0;)
        m_inicioDaLinha[k] = std::min(m_inicioDaLinha[k], m_inicioDaLinha[k + 1]);
}

int TextoDaPagina::palavraDe(int posicao) const
{
    if (m_inicioDaPalavra.empty() && !m_texto.isEmpty()) {
        m_inicioDaPalavra.push_back(0);
        QTextBoundaryFinder palavras(QTextBoundaryFinder::Word, m_texto);
        for (qsizetype p = palavras.toNextBoundary(); p > 0 && p < m_texto.size();
             p = palavras.toNextBoundary())
            if (palavras.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                m_inicioDaPalavra.push_back(int(p));
        m_inicioDaPalavra.push_back(tamanho());
    }
    if (posicao < 0 || posicao > tamanho() || m_inicioDaPalavra.size() < 2)
        return -1;
    const auto depois =
        std::upper_bound(m_inicioDaPalavra.begin(), m_inicioDaPalavra.end() - 1, posicao);
    return int(depois - m_inicioDaPalavra.begin()) - 1;
}

std::pair<int, int> TextoDaPagina::trechoDaPalavra(int palavra) const
{
    if (palavra < 0 || std::size_t(palavra) + 1 >= m_inicioDaPalavra.size())
        return {-1, -1};
    return {m_inicioDaPalavra[std::size_t(palavra)], m_inicioDaPalavra[std::size_t(palavra) + 1]};
}

int TextoDaPagina::linhas() const
{
    diagrama();
    return int(m_caixas.size());
}

int TextoDaPagina::linhaDe(int posicao) const
{
    diagrama();
    if (posicao < 0 || posicao > tamanho() || m_linhaDe.empty())
        return -1;
    if (posicao == tamanho())
        return linhas() - 1;
    return m_linhaDe[std::size_t(posicao)];
}

std::pair<int, int> TextoDaPagina::trechoDaLinha(int linha) const
{
    diagrama();
    if (linha < 0 || linha >= linhas())
        return {-1, -1};
    return {m_inicioDaLinha[std::size_t(linha)], m_inicioDaLinha[std::size_t(linha) + 1]};
}

QRectF TextoDaPagina::retangulo(int posicao) const
{
    diagrama();
    if (posicao < 0 || std::size_t(posicao) >= m_retangulos.size())
        return {};
    return m_retangulos[std::size_t(posicao)];
}

QRectF TextoDaPagina::caixaDaLinha(int linha) const
{
    diagrama();
    if (linha < 0 || linha >= linhas())
        return {};
    return m_caixas[std::size_t(linha)];
}

int TextoDaPagina::posicaoEm(QPointF ponto) const
{
    diagrama();
    // The blanks and pauses share their boxes with characters drawn: the first that holds the
    // point is the one drawn there, as reading order puts it first.
    for (std::size_t i = 0; i < m_retangulos.size(); ++i)
        if (m_retangulos[i].contains(ponto) && !m_texto.at(qsizetype(i)).isSpace())
            return int(i);
    return -1;
}
