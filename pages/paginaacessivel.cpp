// SPDX-License-Identifier: MIT
#include "pages/paginaacessivel.h"

#include "pages/caixafigura.h"
#include "pages/janeladia.h"
#include "pages/mensagem.h"
#include "pages/recursos.h"
#include "pages/textofalado.h"

#include <QAccessibleWidget>
#include <QFile>

namespace {
QString nomeDaPagina(int numero)
{
    return QStringLiteral("%1. %2").arg(numero).arg(Recursos::titulo(numero));
}

class CaixaDaPagina : public QAccessibleWidget
{
public:
    CaixaDaPagina(CaixaFigura *caixa, JanelaDia *janela)
        : QAccessibleWidget(caixa, QAccessible::Graphic), m_janela(janela),
          m_numero(janela->numero())
    {}

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_janela);
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return nomeDaPagina(m_numero);
        case QAccessible::Description:
            return mensagem();
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    // The epigraph with its source, both as a reader says them, then the paragraphs of the
    // text.
    QString mensagem() const
    {
        QFile arquivo(Recursos::texto(m_numero));
        if (!arquivo.open(QIODevice::ReadOnly))
            return {};
        QString erro;
        const std::optional<Mensagem> m =
            analisarMensagem(arquivo.readAll(), Recursos::titulo(m_numero), erro);
        if (!m)
            return {};
        return TextoFalado::comCortesFalados(m->citacao) + u' ' +
               TextoFalado::referencia(m->origem) + QStringLiteral(".\n\n") +
               TextoFalado::comCortesFalados(m->paragrafos.join(QStringLiteral("\n\n")));
    }

    JanelaDia *m_janela;
    int m_numero;
};

// The page's window, named as its picture is, so that no reader meets an unnamed object around it.
// A pane, not a window: a reader takes a window for a place of its own and names it before the
// picture, which says the same name again.
class JanelaDaPagina : public QAccessibleWidget
{
public:
    explicit JanelaDaPagina(JanelaDia *janela) : QAccessibleWidget(janela, QAccessible::Pane) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return nomeDaPagina(janela()->numero());
        return QAccessibleWidget::text(t);
    }

    // The frame holds the page directly, and the page its picture: the workspace and the
    // window's inner container say nothing a reader needs.
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int indice) const override
    {
        return indice == 0 ? QAccessible::queryAccessibleInterface(janela()->Picture1) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        return filho && filho->object() == janela()->Picture1 ? 0 : -1;
    }

private:
    // Qt made this interface for a JanelaDia, by its class name.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    JanelaDia *janela() const { return static_cast<JanelaDia *>(widget()); }
};
} // namespace

QAccessibleInterface *paginaAcessivel(const QString &classe, QObject *objeto)
{
    // Qt's own view of a subwindow reports it focusable always, and focused whenever anything in
    // it has focus: a screen reader would find it beside the picture box as a second, unnamed
    // focused object. As a plain widget it reports its own focus policy and focus.
    if (classe == QLatin1String("JanelaDia"))
        return new JanelaDaPagina(qobject_cast<JanelaDia *>(objeto));
    if (classe != QLatin1String("CaixaFigura"))
        return nullptr;
    // Qt names the object's class from its meta-object, so it is a CaixaFigura.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    auto *caixa = static_cast<CaixaFigura *>(objeto);
    for (QWidget *w = caixa->parentWidget(); w; w = w->parentWidget())
        if (auto *pagina = qobject_cast<JanelaDia *>(w))
            return new CaixaDaPagina(caixa, pagina);
    return nullptr;
}

void instalaPaginaAcessivel()
{
    static const bool instalada = (QAccessible::installFactory(&paginaAcessivel), true);
    Q_UNUSED(instalada);
}
