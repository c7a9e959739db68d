// SPDX-License-Identifier: MIT
#include "app/teclasdosmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

void alternaMenus(QMenuBar *barra)
{
    if (qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
        while (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
            menu->close();
        return;
    }
    const QList<QAction *> acoes = barra->actions();
    if (acoes.isEmpty() || !barra->window()->isActiveWindow())
        return;
    barra->setActiveAction(acoes.first());
    if (QMenu *menu = acoes.first()->menu(); menu && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().first());
}

TeclasDosMenus::TeclasDosMenus(QMenuBar *barra) : QObject(barra), m_barra(barra)
{
    qApp->installEventFilter(this);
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
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease)
        return QObject::eventFilter(objeto, evento);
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

    if (tecla->key() != Qt::Key_F10 || tecla->modifiers() != Qt::NoModifier)
        return QObject::eventFilter(objeto, evento);
    // F10 is seen first as the shortcut check the window system's press starts, once for each
    // object it passes, all with the press's time stamp; a screen reader's bridge hands the press
    // itself over later, a copy. A source that stamps no time gives every press the same stamp, 0,
    // so a press is also told from the next by the release between them.
    if (tipo == QEvent::ShortcutOverride && evento->spontaneous() &&
        m_f10Visto != tecla->timestamp()) {
        m_f10Visto = tecla->timestamp();
        alternaMenus(m_barra);
    } else if (tipo == QEvent::KeyRelease) {
        m_f10Visto.reset();
    }
    // The press and release themselves are done with here; on Windows a press nobody took would
    // also put the window's system menu in keyboard mode.
    return tipo != QEvent::ShortcutOverride;
}
