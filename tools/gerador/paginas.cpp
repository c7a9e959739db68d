// SPDX-License-Identifier: MIT
#include "gerador.h"
#include "paginas_fonte.h"
#include "paginas_gif.h"

#include "pages/catalogo.h"
#include "pages/mensagem.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Page geometry, in pixels of the 1x picture.
constexpr qreal margem = 22;       // left and right strips, kept for the stars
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

struct Fontes
{
    Fonte regular;
    Fonte negrito;
    Fonte italico;
};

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

struct Estrela
{
    QPointF centro;
    qreal diametro;
    QRgb cor;
};

struct Pagina
{
    int largura = 0;
    int altura = 0;
    QPainterPath texto;
    std::vector<QRectF> ocupado; // every line's box, ascender to descender
    std::vector<Estrela> estrelas;
};

// Sets `linha` of `lista` with its right end at `direita`.
void assentar(Pagina &pagina, const std::vector<Palavra> &lista, const Linha &linha, qreal direita,
              qreal base)
{
    qreal x = direita - linha.largura;
    qreal acima = 0;
    qreal abaixo = 0;
    for (std::size_t i = linha.inicio; i < linha.fim; ++i) {
        const Palavra &p = lista[i];
        pagina.texto.addPath(p.fonte->contorno(p.texto, p.px, {x, base}));
        acima = std::max(acima, p.fonte->ascendente(p.px));
        abaixo = std::max(abaixo, p.fonte->descendente(p.px));
        x += p.largura + p.espaco;
    }
    pagina.ocupado.emplace_back(direita - linha.largura, base - acima, linha.largura,
                                acima + abaixo);
}

void centrar(Pagina &pagina, const QString &texto, const Fonte &fonte, qreal px, qreal base)
{
    const std::vector<Palavra> lista = palavras(texto, fonte, px);
    const Linha linha = quebrar(lista, qInf()).front();
    assentar(pagina, lista, linha, (pagina.largura + linha.largura) / 2, base);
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

// Lays out the page of `m`: the day number, the title, the epigraph, then the text down to the
// bottom edge, at the largest size that fits, with what is left over spread between the lines.
bool compor(Pagina &pagina, int numero, const Mensagem &m, const Fontes &f, QString &erro)
{
    const qreal direita = pagina.largura - margem;
    const qreal coluna = pagina.largura - 2 * margem;

    const QString numeroTexto = QString::number(numero);
    const QRectF caixaNumero = f.negrito.contorno(numeroTexto, pxNumero, {}).boundingRect();
    const qreal baseNumero = topoNumero - caixaNumero.top();
    centrar(pagina, numeroTexto, f.negrito, pxNumero, baseNumero);

    const qreal baseTitulo = baseNumero + 10 + alturaMaiuscula(f.negrito, pxTitulo);
    const QString titulo = m.titulo.toUpper();
    if (f.negrito.largura(titulo, pxTitulo) > coluna) {
        erro = QStringLiteral("the title is too wide for the page");
        return false;
    }
    centrar(pagina, titulo, f.negrito, pxTitulo, baseTitulo);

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
        assentar(pagina, epigrafe, linhasEpigrafe[i], direita, base);
    }
    const qreal fimEpigrafe = base;

    for (qreal px = pxTextoMaximo; px >= pxTextoMinimo; px -= 0.25) {
        const Corpo corpo = quebrarCorpo(m, f.regular, px, coluna);
        const qreal primeira = fimEpigrafe + 16 + alturaMaiuscula(f.regular, px);
        const qreal ultima = pagina.altura - folgaInferior - f.regular.descendente(px);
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
                assentar(pagina, corpo.paragrafos[p], corpo.linhas[p][l], direita, base);
            }
        }
        return true;
    }
    erro = QStringLiteral("the text does not fit the page even at %1 px").arg(pxTextoMinimo);
    return false;
}

// Scatters stars over the two side strips, from a fixed seed per page. std::mt19937's raw
// output is the same on every platform; its distributions are not.
void espalharEstrelas(Pagina &pagina, int numero)
{
    std::mt19937 sorteio(std::mt19937::result_type(1000 + numero));
    const auto ate = [&sorteio](int n) { return int(sorteio() % std::mt19937::result_type(n)); };
    for (const bool esquerda : {true, false}) {
        const int quantas = 9 + ate(5);
        int postas = 0;
        for (int tentativa = 0; postas < quantas && tentativa < 1000; ++tentativa) {
            const int diametro = 5 + 2 * ate(3);
            const int raio = diametro / 2;
            const int folga = int(margem) - diametro - 4;
            const int x = esquerda ? 2 + raio + ate(folga) : pagina.largura - 3 - raio - ate(folga);
            const int y = 3 + raio + ate(pagina.altura - diametro - 6);
            const Estrela e{
                {x + 0.5, y + 0.5}, qreal(diametro), ate(2) ? corEstrelaClara : corEstrelaEscura};
            const QRectF caixa(e.centro.x() - raio - 3, e.centro.y() - raio - 3, diametro + 6,
                               diametro + 6);
            const bool livre =
                std::ranges::none_of(pagina.ocupado,
                                     [&caixa](const QRectF &r) { return r.intersects(caixa); }) &&
                std::ranges::none_of(pagina.estrelas, [&e](const Estrela &o) {
                    const QPointF d = o.centro - e.centro;
                    return std::hypot(d.x(), d.y()) < (o.diametro + e.diametro) / 2 + 8;
                });
            if (!livre)
                continue;
            pagina.estrelas.push_back(e);
            ++postas;
        }
    }
}

QPainterPath estrela(const Estrela &e)
{
    const qreal ponta = e.diametro / 2;
    const qreal cintura = ponta * 0.3;
    QPolygonF contorno;
    for (int i = 0; i < 4; ++i) {
        const QTransform giro = QTransform().rotate(90 * i);
        contorno << e.centro + giro.map(QPointF(0, -ponta))
                 << e.centro + giro.map(QPointF(cintura, -cintura));
    }
    QPainterPath caminho;
    caminho.addPolygon(contorno);
    caminho.closeSubpath();
    return caminho;
}

QImage desenhar(const Pagina &pagina, int escala)
{
    QImage imagem(pagina.largura * escala, pagina.altura * escala,
                  QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.scale(escala, escala);
    pintor.fillPath(pagina.texto, QColor(corTexto));
    for (const Estrela &e : pagina.estrelas)
        pintor.fillPath(estrela(e), QColor(e.cor));
    return imagem;
}

} // namespace

bool gerarPaginas(const QDir &entrada, const QDir &saida)
{
    Fontes f;
    QString erro;
    const std::pair<Fonte *, const char *> arquivos[] = {
        {&f.regular, "fonts/LiberationSerif-Regular.ttf"},
        {&f.negrito, "fonts/LiberationSerif-Bold.ttf"},
        {&f.italico, "fonts/LiberationSerif-Italic.ttf"}};
    for (const auto &[fonte, arquivo] : arquivos)
        if (!fonte->carregar(entrada.filePath(QString::fromLatin1(arquivo)), erro))
            return falha(entrada.filePath(QString::fromLatin1(arquivo)), erro);

    if (!saida.mkpath(QStringLiteral("pages")))
        return falha(saida.filePath(QStringLiteral("pages")), QStringLiteral("cannot create"));

    for (const EntradaCatalogo &entradaPagina : catalogo) {
        const int numero = entradaPagina.numero;
        const QString nome = QString::fromStdString(nomeDosArquivos(numero));
        const QString caminhoTexto = entrada.filePath(QStringLiteral("messages/%1.txt").arg(nome));

        QFile arquivoTexto(caminhoTexto);
        if (!arquivoTexto.open(QIODevice::ReadOnly))
            return falha(caminhoTexto, arquivoTexto.errorString());
        const QString titulo =
            QString::fromUtf8(entradaPagina.titulo.data(), qsizetype(entradaPagina.titulo.size()));
        const std::optional<Mensagem> mensagem =
            analisarMensagem(arquivoTexto.readAll(), titulo, erro);
        if (!mensagem)
            return falha(caminhoTexto, erro);

        const QString tudo = QStringList{mensagem->titulo.toUpper(), mensagem->citacao,
                                         mensagem->origem, mensagem->paragrafos.join(u' ')}
                                 .join(u' ');
        for (const Fonte *fonte : {&f.regular, &f.negrito, &f.italico})
            if (const QChar falta = fonte->semGlifo(tudo); !falta.isNull())
                return falha(caminhoTexto, QStringLiteral("no glyph for U+%1 in the fonts")
                                               .arg(falta.unicode(), 4, 16, QChar(u'0')));

        Pagina pagina;
        pagina.largura = entradaPagina.larguraFigura;
        pagina.altura = entradaPagina.alturaFigura;
        if (!compor(pagina, numero, *mensagem, f, erro))
            return falha(caminhoTexto, erro);
        espalharEstrelas(pagina, numero);

        const QRgb corTransparente = QRgb(entradaPagina.corTransparente) | 0xff000000;
        for (const int escala : {1, 2}) {
            const QString caminhoFigura = saida.filePath(
                QStringLiteral("pages/%1%2.gif").arg(nome, escala == 1 ? "" : "@2x"));
            const FiguraIndexada figura = indexar(desenhar(pagina, escala), corTransparente);
            if (!escreverGif(caminhoFigura, figura, erro))
                return falha(caminhoFigura, erro);
        }
    }
    return true;
}
