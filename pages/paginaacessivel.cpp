// SPDX-License-Identifier: MIT
#include "pages/paginaacessivel.h"

#include "pages/caixafigura.h"
#include "pages/janeladia.h"
#include "pages/recursos.h"
#include "pages/textoacessivel.h"
#include "pages/textodapagina.h"

#include <QAccessibleWidget>

namespace {
QString nomeDaPagina(int numero)
{
    return QStringLiteral("%1. %2").arg(numero).arg(Recursos::titulo(numero));
}

class CaixaDaPagina : public QAccessibleWidget, public TextoAcessivel
{
public:
    CaixaDaPagina(CaixaFigura *caixa, JanelaDia *janela)
        : QAccessibleWidget(caixa, QAccessible::Graphic), TextoAcessivel(caixa), m_janela(janela),
          m_numero(janela->numero())
    {}

    // The page's name and description, and its text's runs, by their own arguments.
    using TextoAcessivel::text;

    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        if (tipo == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(tipo);
    }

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
    QString mensagem() const { return TextoDaPagina(m_numero).mensagem(); }

    JanelaDia *m_janela;
    int m_numero;
};
} // namespace

QAccessibleInterface *paginaAcessivel(const QString &classe, QObject *objeto)
{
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
