// SPDX-License-Identifier: MIT
#include "contornos/menus/altsozinho.h"

#include "app/teclasdosmenus.h"
#include "contornos/menus/estilodosmenus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

AltSozinho::AltSozinho(QMenuBar *barra) : QObject(barra), m_barra(barra)
{
    qApp->installEventFilter(this);
}

bool AltSozinho::eventFilter(QObject *objeto, QEvent *evento)
{
    const auto tipo = evento->type();
    if (tipo != QEvent::ShortcutOverride && tipo != QEvent::KeyPress &&
        tipo != QEvent::KeyRelease) {
        if (tipo == QEvent::MouseButtonPress)
            m_altEmBaixo = false;
        return QObject::eventFilter(objeto, evento);
    }
    // Without a reader Qt's own menu bar handles Alt by itself, where the style wants it.
    if (!EstiloDosMenus::leitorRetemTeclas() || !EstiloDosMenus::altEntraNaBarra(m_barra))
        return QObject::eventFilter(objeto, evento);
    // The three types above are key events.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    const auto *tecla = static_cast<QKeyEvent *>(evento);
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
            alternaMenus(m_barra);
    }
    return QObject::eventFilter(objeto, evento);
}
