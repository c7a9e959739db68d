// SPDX-License-Identifier: MIT
#include "app/areaacessivel.h"

#include <QAccessibleWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {
QPointer<QMdiArea> areaDaMoldura;

class AreaAcessivel : public QAccessibleWidget
{
public:
    explicit AreaAcessivel(QMdiArea *area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return area()->subWindowList().size(); }

    QAccessibleInterface *child(int indice) const override
    {
        return QAccessible::queryAccessibleInterface(area()->subWindowList().value(indice));
    }

    int indexOfChild(const QAccessibleInterface *filho) const override
    {
        const auto *janela = qobject_cast<const QMdiSubWindow *>(filho ? filho->object() : nullptr);
        return janela ? int(area()->subWindowList().indexOf(janela)) : -1;
    }

private:
    QMdiArea *area() const { return qobject_cast<QMdiArea *>(widget()); }
};

QAccessibleInterface *areaAcessivel(const QString & /*classe*/, QObject *objeto)
{
    if (objeto && objeto == areaDaMoldura)
        return new AreaAcessivel(areaDaMoldura);
    return nullptr;
}
} // namespace

void tornaAreaAcessivel(QMdiArea *area)
{
    static const bool fabricaInstalada = (QAccessible::installFactory(&areaAcessivel), true);
    Q_UNUSED(fabricaInstalada);
    areaDaMoldura = area;
}
