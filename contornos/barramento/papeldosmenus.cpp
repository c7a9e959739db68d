// SPDX-License-Identifier: MIT
#include "contornos/barramento/papeldosmenus.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtGui/qtguiglobal.h>

#include <algorithm>

// A null interface, or one whose object is no QMenu, is not a menu of the bar.
bool eMenuDaBarra(const QAccessibleInterface *objeto)
{
    const auto *menu = qobject_cast<const QMenu *>(objeto ? objeto->object() : nullptr);
    if (!menu)
        return false;
    // The menu's own action is associated with each widget it was added to, so a menu added only
    // to other menus answers false.
    const QList<QObject *> donos = menu->menuAction()->associatedObjects();
    return std::any_of(donos.cbegin(), donos.cend(),
                       [](const QObject *dono) { return qobject_cast<const QMenuBar *>(dono); });
}

#if QT_CONFIG(accessibility_atspi_bridge)

#include <QDBusConnection>
#include <QDBusMessage>

bool respondePapelDeMenu(const QDBusMessage &mensagem, const QDBusConnection &conexao)
{
    // The role calls take no arguments: a call that carries any goes on to the bridge untouched.
    if (mensagem.type() != QDBusMessage::MethodCallMessage ||
        mensagem.interface() != u"org.a11y.atspi.Accessible" || !mensagem.arguments().isEmpty())
        return false;
    const QString membro = mensagem.member();
    if (membro != u"GetRole" && membro != u"GetRoleName" && membro != u"GetLocalizedRoleName")
        return false;
    // The bridge names each object by its accessible id, last in the path.
    bool numero = false;
    // For a path ending in "/42" the id is 42; a last section that is no number passes the call
    // on.
    const uint id = mensagem.path().section(u'/', -1).toUInt(&numero);
    if (!numero || !eMenuDaBarra(QAccessible::accessibleInterface(id)))
        return false;
    // AT-SPI's menu role (ATSPI_ROLE_MENU), and its name.
    constexpr uint papelMenu = 33;
    // GetRole is answered with the number, and both name calls with "menu".
    return conexao.send(mensagem.createReply(
        membro == u"GetRole" ? QVariant::fromValue(papelMenu) : QVariant(QStringLiteral("menu"))));
}

#endif
