// SPDX-License-Identifier: MIT
#include "contornos/arvore/focointerno.h"

#include <QEvent>
#include <QWidget>

namespace {
// The area keeps the window's size.
class Interior : public QWidget
{
public:
    explicit Interior(QWidget *janela) : QWidget(janela)
    {
        setObjectName(QStringLiteral("interior"));
        setFocusPolicy(Qt::StrongFocus);
        setGeometry(janela->rect());
        lower();
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (objeto == parent() && evento->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
};
} // namespace

void focaPorDentro(QWidget *janela)
{
    auto *interior = new Interior(janela);
    // The focus the window gets when it becomes active; the window itself no longer takes it,
    // so that it is not found focused beside the area.
    janela->setFocusPolicy(Qt::NoFocus);
    interior->setFocus();
    interior->setAccessibleDescription(janela->accessibleDescription());
    janela->setAccessibleDescription({});
}
