// SPDX-License-Identifier: MIT
#include "contornos/arvore/areaacessivel.h"

#include <QAccessibleWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<QWidget> molduraDaArea;
QPointer<QMdiArea> areaDaMoldura;

// The frame: its own children, with the workspace's windows where the workspace would be.
class MolduraAcessivel : public QAccessibleWidget
{
public:
    explicit MolduraAcessivel(QWidget *moldura) : QAccessibleWidget(moldura, QAccessible::Window) {}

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
        QList<QAccessibleInterface *> lista;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *filho = QAccessibleWidget::child(i);
            if (!filho)
                continue;
            if (areaDaMoldura && filho->object() == areaDaMoldura) {
                for (QMdiSubWindow *janela : areaDaMoldura->subWindowList())
                    if (QAccessibleInterface *f = QAccessible::queryAccessibleInterface(janela))
                        lista.append(f);
            } else {
                lista.append(filho);
            }
        }
        return lista;
    }
};

QAccessibleInterface *areaAcessivel(const QString & /*classe*/, QObject *objeto)
{
    if (objeto && objeto == molduraDaArea)
        return new MolduraAcessivel(molduraDaArea);
    return nullptr;
}
} // namespace

void tornaAreaAcessivel(QWidget *moldura, QMdiArea *area)
{
    static const bool fabricaInstalada = (QAccessible::installFactory(&areaAcessivel), true);
    Q_UNUSED(fabricaInstalada);
    molduraDaArea = moldura;
    areaDaMoldura = area;
    // Qt keeps the first accessible object it made for a widget; one made before the factory
    // knew the frame is Qt's own, with the workspace in it.
    QAccessibleInterface *feito = QAccessible::queryAccessibleInterface(moldura);
    if (feito && !dynamic_cast<MolduraAcessivel *>(feito))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(feito));
}
