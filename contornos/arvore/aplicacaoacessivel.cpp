// SPDX-License-Identifier: MIT
#include "contornos/arvore/aplicacaoacessivel.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace {
// Only the description is replaced; the name and every other text stay Qt's own.
class AplicacaoAcessivel : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return QStringLiteral("Uma mensagem do livro Trevania para cada dia do mês");
        return QAccessibleApplication::text(t);
    }
};

// A window that keeps the rest of the program from input while it is open says so.
class JanelaModalAcessivel : public QAccessibleWidget
{
public:
    // The role is Dialog, for the About window, which the factory below matches by class name.
    explicit JanelaModalAcessivel(QWidget *janela) : QAccessibleWidget(janela, QAccessible::Dialog)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State estado = QAccessibleWidget::state();
        // Read at each query, so the window counts as modal whenever it is, even if it became so
        // after this interface was made.
        estado.modal = widget()->isModal();
        return estado;
    }
};

} // namespace

QAccessibleInterface *aplicacaoAcessivel(const QString &classe, QObject *objeto)
{
    // Both the object and the class name are checked, so only the one application object gets this
    // interface.
    if (objeto == qApp && classe == QLatin1String("QApplication"))
        return new AplicacaoAcessivel;
    if (classe == QLatin1String("Sobre"))
        return new JanelaModalAcessivel(qobject_cast<QWidget *>(objeto));
    return nullptr;
}
