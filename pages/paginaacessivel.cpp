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
class CaixaDaPagina : public QAccessibleWidget
{
public:
    CaixaDaPagina(CaixaFigura *caixa, int numero)
        : QAccessibleWidget(caixa, QAccessible::Graphic), m_numero(numero)
    {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return QStringLiteral("%1. %2").arg(m_numero).arg(Recursos::titulo(m_numero));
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
               m->paragrafos.join(QStringLiteral("\n\n"));
    }

    int m_numero;
};
} // namespace

QAccessibleInterface *paginaAcessivel(const QString &classe, QObject *objeto)
{
    // Qt's own view of a subwindow reports it focusable always, and focused whenever anything in
    // it has focus: a screen reader would find it beside the picture box as a second, unnamed
    // focused object. As a plain widget it reports its own focus policy and focus.
    if (classe == QLatin1String("JanelaDia"))
        return new QAccessibleWidget(qobject_cast<QWidget *>(objeto), QAccessible::Window);
    if (classe != QLatin1String("CaixaFigura"))
        return nullptr;
    // Qt names the object's class from its meta-object, so it is a CaixaFigura.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    auto *caixa = static_cast<CaixaFigura *>(objeto);
    for (QWidget *w = caixa->parentWidget(); w; w = w->parentWidget())
        if (auto *pagina = qobject_cast<JanelaDia *>(w))
            return new CaixaDaPagina(caixa, pagina->numero());
    return nullptr;
}

void instalaPaginaAcessivel()
{
    static const bool instalada = (QAccessible::installFactory(&paginaAcessivel), true);
    Q_UNUSED(instalada);
}
