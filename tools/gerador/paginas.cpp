// SPDX-License-Identifier: MIT
#include "gerador.h"
#include "paginas_gif.h"

#include "pages/catalogo.h"
#include "pages/diagramacao.h"
#include "pages/mensagem.h"

#include <QFile>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Renders every catalogue page as a GIF at scale 1 and at scale 2. gerarPaginas loads three fonts,
// then for each entry it parses the message and checks that every character has a glyph in all
// three fonts. It then lays the text out with diagramar. compor turns the placed words into one
// outline path and keeps each line's box. espalharEstrelas places stars in the side strips clear
// of those boxes, so it must run after compor. desenhar paints the text and stars at each scale,
// and indexar and escreverGif write the file. Pagina carries all of this from layout to drawing.
constexpr qreal margem = margemDaPagina;

// A four-pointed star, in the page's unscaled units.
struct Estrela
{
    QPointF centro;
    qreal diametro;
    QRgb cor;
};

// A page in unscaled pixels: the text as one path, the boxes the stars must avoid, and the stars
// placed so far.
struct Pagina
{
    int largura = 0;
    int altura = 0;
    QPainterPath texto;
    std::vector<QRectF> ocupado; // every line's box, ascender to descender
    std::vector<Estrela> estrelas;
};

// The page's words as outlines, and every line's box for the stars to keep clear of.
void compor(Pagina &pagina, const Diagramacao &diagramacao)
{
    for (const PalavraAssentada &p : diagramacao.palavras)
        pagina.texto.addPath(p.fonte->contorno(p.texto, p.px, p.origem));
    pagina.ocupado = diagramacao.linhas;
}

// Scatters stars over the two side strips, from a fixed seed per page. std::mt19937's raw
// output is the same on every platform; its distributions are not.
void espalharEstrelas(Pagina &pagina, int numero)
{
    // The seed is 1000 + numero, so page 5 always uses seed 1005 and gets the same stars on every
    // run. ate(n) is the raw output modulo n, giving 0..n-1, so n must be positive.
    std::mt19937 sorteio(std::mt19937::result_type(1000 + numero));
    const auto ate = [&sorteio](int n) { return int(sorteio() % std::mt19937::result_type(n)); };
    for (const bool esquerda : {true, false}) {
        // Each strip aims for 9 to 13 stars.
        const int quantas = 9 + ate(5);
        int postas = 0;
        // A strip stops after 1000 tries, so a crowded strip may end with fewer than quantas stars
        // instead of looping forever.
        for (int tentativa = 0; postas < quantas && tentativa < 1000; ++tentativa) {
            // The diameter is 5, 7 or 9, so raio is 2, 3 or 4.
            const int diametro = 5 + 2 * ate(3);
            const int raio = diametro / 2;
            // Room left for the star inside the margin strip, minus a little padding. With
            // diameter 7 it is margem - 11.
            const int folga = int(margem) - diametro - 4;
            // The left strip counts x from 2 + raio to the right, and the right strip mirrors this
            // from largura - 3 - raio to the left.
            const int x = esquerda ? 2 + raio + ate(folga) : pagina.largura - 3 - raio - ate(folga);
            // y keeps at least 3 + raio away from the top, and the range shrinks with the diameter
            // to keep it clear of the bottom as well.
            const int y = 3 + raio + ate(pagina.altura - diametro - 6);
            // The +0.5 puts the centre in the middle of a pixel, so a star with an odd diameter is
            // symmetric about that pixel.
            const Estrela e{
                {x + 0.5, y + 0.5}, qreal(diametro), ate(2) ? corEstrelaClara : corEstrelaEscura};
            // The star's square is grown by 3 on each side, so a star stays at least 3 units away
            // from every line box.
            const QRectF caixa(e.centro.x() - raio - 3, e.centro.y() - raio - 3, diametro + 6,
                               diametro + 6);
            const bool livre =
                std::ranges::none_of(pagina.ocupado,
                                     [&caixa](const QRectF &r) { return r.intersects(caixa); }) &&
                std::ranges::none_of(pagina.estrelas, [&e](const Estrela &o) {
                    const QPointF d = o.centro - e.centro;
                    // Centres must be more than the sum of the radii plus 8 apart. Stars of
                    // diameter 7 and 9 need more than 16.
                    return std::hypot(d.x(), d.y()) < (o.diametro + e.diametro) / 2 + 8;
                });
            if (!livre)
                continue;
            pagina.estrelas.push_back(e);
            ++postas;
        }
    }
}

// Eight vertices: a tip at distance ponta and a waist point at (0.3 ponta, -0.3 ponta), turned in
// steps of 90 degrees, so the waists sit between the four tips.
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

// pintor.scale keeps drawing in page units, so the @2x image has the same layout at twice the
// resolution.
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
    // Each font is loaded once for all pages. A failure names the font's file.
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

        // Every character that will be laid out goes into one string, with the title in its
        // upper-case form, so a single glyph check covers the whole page.
        const QString tudo = QStringList{mensagem->titulo.toUpper(), mensagem->citacao,
                                         mensagem->origem, mensagem->paragrafos.join(u' ')}
                                 .join(u' ');
        // semGlifo gives the first missing character, or a null QChar when none is missing. The
        // message prints its code as four hex digits, for example U+00E7.
        for (const Fonte *fonte : {&f.regular, &f.negrito, &f.italico})
            if (const QChar falta = fonte->semGlifo(tudo); !falta.isNull())
                return falha(caminhoTexto, QStringLiteral("no glyph for U+%1 in the fonts")
                                               .arg(falta.unicode(), 4, 16, QChar(u'0')));

        Pagina pagina;
        pagina.largura = entradaPagina.larguraFigura;
        pagina.altura = entradaPagina.alturaFigura;
        Diagramacao diagramacao;
        if (!diagramar(diagramacao, pagina.largura, pagina.altura, numero, *mensagem, f, erro))
            return falha(caminhoTexto, erro);
        compor(pagina, diagramacao);
        espalharEstrelas(pagina, numero);

        // The alpha is forced to opaque, so the catalogue can give the colour as 0xRRGGBB.
        const QRgb corTransparente = QRgb(entradaPagina.corTransparente) | 0xff000000;
        for (const int escala : {1, 2}) {
            const QString caminhoFigura = saida.filePath(
                QStringLiteral("pages/%1%2.gif").arg(nome, escala == 1 ? "" : "@2x"));
            const FiguraIndexada figura = indexar(desenhar(pagina, escala), corTransparente);
            if (!escreverGif(caminhoFigura, figura, erro))
                return falha(caminhoFigura, erro);
        }
    }
    // Reached only when every catalogue page was written. The first failure stops the run.
    return true;
}
