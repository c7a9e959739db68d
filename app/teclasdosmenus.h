// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <optional>

class QMenu;
class QMenuBar;

// Opens the bar's first menu on its first item; with a menu open, closes the menus instead. The
// keys that take a reader into the menus without knowing a menu's access key do this.
void alternaMenus(QMenuBar *barra);

// The frame's own keys for its menus, whatever Qt does: F10, as on GNOME and Windows, opens the
// first menu on its first item, and pressed again while a menu is open, closes the menus; Home and
// End in an open menu go to its first and last item.
class TeclasDosMenus : public QObject
{
public:
    explicit TeclasDosMenus(QMenuBar *barra);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    static void vaiAoExtremo(QMenu *menu, bool primeiro);

    QMenuBar *m_barra;
    // The time stamp of the F10 press already acted on, until its release.
    std::optional<quint64> m_f10Visto;
};
