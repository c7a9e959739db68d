// SPDX-License-Identifier: MIT
#include "contornos/arvore/areaacessivel.h"

#include "pages/caixafigura.h"
#include "pages/janeladia.h"

#include <QAccessibleWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
// The frame: its own children, with the workspace's windows where the workspace would be. Qt may
// make it before the frame has its workspace (Qt 6.8 does, as soon as the frame is given its
// title), so the workspace is looked for each time.
class MolduraAcessivel : public QAccessibleWidget
{
public:
    explicit MolduraAcessivel(QMainWindow *moldura)
        : QAccessibleWidget(moldura, QAccessible::Window)
    {}

    int childCount() const override { return int(filhos().size()); }
    QAccessibleInterface *child(int indice) const override { return filhos().value(indice); }
    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        const QList<QAccessibleInterface *> lista = filhos();
        for (qsizetype i = 0; i < lista.size(); ++i)
            if (lista[i] == filho)
                return int(i);
        return -1;
    }

private:
    QList<QAccessibleInterface *> filhos() const
    {
        const auto *moldura = qobject_cast<const QMainWindow *>(widget());
        const auto *area = moldura ? qobject_cast<QMdiArea *>(moldura->centralWidget()) : nullptr;
        QList<QAccessibleInterface *> lista;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *filho = QAccessibleWidget::child(i);
            if (!filho)
                continue;
            if (area && filho->object() == area) {
                for (QMdiSubWindow *janela : area->subWindowList())
                    if (QAccessibleInterface *f = QAccessible::queryAccessibleInterface(janela))
                        lista.append(f);
            } else {
                lista.append(filho);
            }
        }
        return lista;
    }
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
            if (QAccessibleInterface *figura = child(0))
                return figura->text(QAccessible::Name);
        return QAccessibleWidget::text(t);
    }

    // The frame holds the page directly, and the page its picture.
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

QAccessibleInterface *areaAcessivel(const QString &classe, QObject *objeto)
{
    if (classe == QLatin1String("JanelaDia"))
        return new JanelaDaPagina(qobject_cast<JanelaDia *>(objeto));
    if (auto *moldura = qobject_cast<QMainWindow *>(objeto))
        return new MolduraAcessivel(moldura);
    return nullptr;
}
