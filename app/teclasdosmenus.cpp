// SPDX-License-Identifier: MIT
#include "app/teclasdosmenus.h"

#include "contornos/menus/estilodosmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

TeclasDosMenus::TeclasDosMenus(QMenuBar *barra) : QObject(barra), m_barra(barra)
{
    qApp->installEventFilter(this);
}

void TeclasDosMenus::alterna()
{
    if (qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        while (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            menu->close();
        return;
    }
    const QList<QAction *> acoes = m_barra->actions();
    if (acoes.isEmpty() || !m_barra->window()->isActiveWindow())
        return;
    m_barra->setActiveAction(acoes.first());
    if (QMenu *menu = acoes.first()->menu(); menu && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
}

void TeclasDosMenus::vaiAoExtremo(QMenu *menu, bool primeiro)
{
    QList<QAction *> acoes = menu->actions();
    if (!primeiro)
        std::ranges::reverse(acoes);
    for (QAction *acao : acoes)
        if (acao->isVisible() && acao->isEnabled() && !acao->isSeparator()) {
            menu->setActiveAction(acao);
            return;
        }
}

bool TeclasDosMenus::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress &&
        tipo != QEvent::KeyRelease) {
        if (tipo == QEvent::MouseButtonPress)
            m_altEmBaixo = false;
        return QObject::eventFilter(objeto, evento);
    }
    // The three types above are key events.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    const auto *tecla = static_cast<QKeyEvent *>(evento);

    // Home and End in an open menu go to its first and last item, as in the desktop's own menus;
    // Qt's menus only scroll with them.
    if (tipo == QEvent::KeyPress && tecla->modifiers() == Qt::NoModifier &&
        (tecla->key() == Qt::Key_Home || tecla->key() == Qt::Key_End)) {
        auto *menu = qobject_cast<QMenu *>(objeto);
        if (menu && menu == QApplication::activePopupWidget()) {
            vaiAoExtremo(menu, tecla->key() == Qt::Key_Home);
            return true;
        }
    }

    // F10 is seen first as the shortcut check the window system's press starts, once for each
    // object it passes; a screen reader's bridge hands the press itself over later, a copy.
    if (tecla->key() == Qt::Key_F10 && tecla->modifiers() == Qt::NoModifier) {
        if (tipo == QEvent::ShortcutOverride && evento->spontaneous() &&
            tecla->timestamp() != m_f10Visto) {
            m_f10Visto = tecla->timestamp();
            alterna();
        }
        // The press and release themselves are done with here; on Windows a press nobody took
        // would also put the window's system menu in keyboard mode.
        return tipo != QEvent::ShortcutOverride;
    }

    // Without a reader Qt's own menu bar handles Alt by itself, where the style wants it.
    if (!EstiloDosMenus::leitorRetemTeclas() || !EstiloDosMenus::altEntraNaBarra(m_barra))
        return QObject::eventFilter(objeto, evento);
    if (tecla->key() != Qt::Key_Alt) {
        // The H of Alt+H is seen at once, as the shortcut check, before the held-back press and
        // release of its Alt; so Alt was by itself only if no other key was seen while it was
        // down, and a key seen with Alt held shows that Alt is down.
        if (tecla->modifiers() & Qt::AltModifier)
            m_altEmBaixo = true;
        m_outraTecla = true;
    } else if (tipo != QEvent::KeyRelease) {
        if (!m_altEmBaixo) {
            m_altEmBaixo = true;
            m_outraTecla = false;
        }
    } else if (m_altEmBaixo) {
        m_altEmBaixo = false;
        if (!m_outraTecla)
            alterna();
    }
    return QObject::eventFilter(objeto, evento);
}
