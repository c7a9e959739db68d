// SPDX-License-Identifier: MIT
#include "contornos/arvore/comandonabarra.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {
// The first menu bar among the objects the action is added to, or nullptr when it sits only in
// menus or elsewhere.
QMenuBar *barraDe(const QAction *acao)
{
    for (QObject *dono : acao->associatedObjects())
        if (auto *barra = qobject_cast<QMenuBar *>(dono))
            return barra;
    return nullptr;
}

// One leaf item of the bar, with no children; it also answers as its own action interface, through
// interface_cast.
class ComandoNaBarra : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ComandoNaBarra(QAction *acao, QMenuBar *barra) : m_acao(acao), m_barra(barra) {}

    bool isValid() const override { return m_acao && m_barra; }
    QObject *object() const override { return m_acao; }
    QWindow *window() const override
    {
        // The native window of the bar's top-level window, which is null while that window has
        // none yet.
        return m_barra ? m_barra->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_barra);
    }
    QAccessibleInterface *child(int /*indice*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface * /*filho*/) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name || !m_acao)
            return {};
        // The caption without its access-key marker, which QMenuBar draws as an underline.
        return QString(m_acao->text()).remove(u'&');
    }
    void setText(QAccessible::Text /*t*/, const QString & /*texto*/) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // actionGeometry is in the bar's coordinates, so it is moved to the screen with its size
        // kept: local (100,0) on a bar at screen (40,30) gives (140,30).
        const QRect local = m_barra->actionGeometry(m_acao);
        return {m_barra->mapToGlobal(local.topLeft()), local.size()};
    }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State estado;
        if (!isValid())
            return estado;
        estado.disabled = !m_acao->isEnabled();
        estado.invisible = !m_acao->isVisible() || !m_barra->isVisible();
        estado.focusable = true;
        // hotTracked needs only that the bar shows this action as active; focused also needs the
        // bar to hold keyboard focus.
        estado.focused = m_barra->hasFocus() && m_barra->activeAction() == m_acao;
        estado.hotTracked = m_barra->activeAction() == m_acao;
        return estado;
    }
    void *interface_cast(QAccessible::InterfaceType tipo) override
    {
        return tipo == QAccessible::ActionInterface
                   ? static_cast<QAccessibleActionInterface *>(this)
                   : nullptr;
    }

    QStringList actionNames() const override
    {
        // While the action is disabled the list is empty, so a tool finds nothing to press.
        if (m_acao && m_acao->isEnabled())
            return {pressAction()};
        return {};
    }
    void doAction(const QString &nome) override
    {
        // The enabled check is repeated, since a tool may still send a name it got before the
        // action was disabled.
        if (nome == pressAction() && m_acao && m_acao->isEnabled())
            m_acao->trigger();
    }
    QStringList keyBindingsForAction(const QString & /*nome*/) const override { return {}; }

private:
    // Guarded pointers read null once their object is destroyed, which makes isValid false; the
    // methods check before use.
    QPointer<QAction> m_acao;
    QPointer<QMenuBar> m_barra;
};

} // namespace

// The class name is not used; an action that opens a menu of its own, or that sits on no bar, gets
// no item here.
QAccessibleInterface *comandoNaBarra(const QString & /*classe*/, QObject *objeto)
{
    auto *acao = qobject_cast<QAction *>(objeto);
    if (!acao || acao->menu())
        return nullptr;
    if (QMenuBar *barra = barraDe(acao))
        return new ComandoNaBarra(acao, barra);
    return nullptr;
}
