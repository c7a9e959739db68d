// SPDX-License-Identifier: MIT
#include "pages/leituradapagina.h"

#include "pages/caixafigura.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTextBoundaryFinder>

LeituraDaPagina::LeituraDaPagina(CaixaFigura *caixa, int numero)
    : QObject(caixa), m_caixa(caixa), m_numero(numero)
{
    setObjectName(QStringLiteral("leitura"));
    caixa->installEventFilter(this);
}

LeituraDaPagina *LeituraDaPagina::de(const QObject *caixa)
{
    return caixa ? caixa->findChild<LeituraDaPagina *>(QStringLiteral("leitura"),
                                                       Qt::FindDirectChildrenOnly)
                 : nullptr;
}

const TextoDaPagina &LeituraDaPagina::texto() const
{
    if (!m_texto)
        m_texto = std::make_unique<TextoDaPagina>(m_numero);
    return *m_texto;
}

void LeituraDaPagina::posiciona(int posicao)
{
    posicao = std::clamp(posicao, 0, texto().tamanho());
    if (posicao == m_posicao)
        return;
    m_posicao = posicao;
    marca();
    QAccessibleTextCursorEvent evento(m_caixa, m_posicao);
    QAccessible::updateAccessibility(&evento);
    emit posicaoMudou(m_posicao);
}

void LeituraDaPagina::seleciona(int inicio, int fim)
{
    const int tamanho = texto().tamanho();
    inicio = std::clamp(inicio, 0, tamanho);
    fim = std::clamp(fim, 0, tamanho);
    if (inicio > fim)
        std::swap(inicio, fim);
    m_selecao = inicio == fim ? std::pair{-1, -1} : std::pair{inicio, fim};
}

QRect LeituraDaPagina::naTela(const QRectF &caixa) const
{
    if (caixa.isNull())
        return {};
    return caixa.translated(m_caixa->mapToGlobal(m_caixa->contentsRect().topLeft()))
        .toAlignedRect();
}

QPointF LeituraDaPagina::naFigura(QPoint ponto) const
{
    return {ponto - m_caixa->mapToGlobal(m_caixa->contentsRect().topLeft())};
}

bool LeituraDaPagina::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_caixa && evento->type() == QEvent::KeyPress) {
        // Only the keys of reading reach here: the box has focus, and no menu is open.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
        if (teclaDeLeitura(static_cast<QKeyEvent *>(evento)))
            return true;
    } else if (objeto == m_caixa && evento->type() == QEvent::Hide && !evento->spontaneous()) {
        // The next time the page opens, it opens at its start, unmarked; a minimised frame,
        // restored, is where it was.
        m_posicao = 0;
        m_coluna = -1;
        m_mostrada = false;
        m_selecao = {-1, -1};
        m_caixa->setMarca({}, {});
    }
    return QObject::eventFilter(objeto, evento);
}

bool LeituraDaPagina::teclaDeLeitura(const QKeyEvent *tecla)
{
    const Qt::KeyboardModifiers modificadores = tecla->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = modificadores == Qt::ControlModifier;
    if (modificadores != Qt::NoModifier && !ctrl)
        return false;
    const TextoDaPagina &t = texto();
    if (t.tamanho() == 0)
        return false;
    const int linha = t.linhaDe(m_posicao);
    const auto [inicio, fim] = t.trechoDaLinha(linha);
    int destino = m_posicao;
    int coluna = -1;
    switch (tecla->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (ctrl || linha < 0)
            return false;
        coluna = m_coluna >= 0 ? m_coluna : m_posicao - inicio;
        const auto [novoInicio, novoFim] =
            t.trechoDaLinha(linha + (tecla->key() == Qt::Key_Up ? -1 : 1));
        if (novoInicio >= 0)
            destino = std::min(novoInicio + coluna, std::max(novoInicio, novoFim - 1));
        break;
    }
    case Qt::Key_Left:
        destino = ctrl ? palavraVizinha(-1) : m_posicao - 1;
        break;
    case Qt::Key_Right:
        destino = ctrl ? palavraVizinha(1) : m_posicao + 1;
        break;
    case Qt::Key_Home:
        destino = ctrl ? 0 : inicio;
        break;
    case Qt::Key_End:
        // The line's end is before the blank or break that closes it.
        destino =
            ctrl ? t.tamanho() : (fim > inicio && t.texto().at(fim - 1).isSpace() ? fim - 1 : fim);
        break;
    default:
        return false;
    }
    m_coluna = coluna;
    if (!m_mostrada) {
        m_mostrada = true;
        marca();
    }
    posiciona(destino);
    return true;
}

// Forward, the end of the word at or after the position; back, the start of the word before it;
// or the text's ends. So a reader moving forward hears each word as the position passes over it,
// as in the desktop's own text fields, and moving back, the word reached.
int LeituraDaPagina::palavraVizinha(int passo) const
{
    QTextBoundaryFinder palavras(QTextBoundaryFinder::Word, texto().texto());
    palavras.setPosition(m_posicao);
    const auto procurada =
        passo > 0 ? QTextBoundaryFinder::EndOfItem : QTextBoundaryFinder::StartOfItem;
    for (;;) {
        const qsizetype p = passo > 0 ? palavras.toNextBoundary() : palavras.toPreviousBoundary();
        if (p < 0)
            return passo > 0 ? texto().tamanho() : 0;
        if (palavras.boundaryReasons() & procurada)
            return int(p);
    }
}

void LeituraDaPagina::marca()
{
    if (!m_mostrada)
        return;
    const TextoDaPagina &t = texto();
    m_caixa->setMarca(t.caixaDaLinha(t.linhaDe(m_posicao)), t.retangulo(m_posicao));
}
