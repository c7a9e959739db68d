// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QMenu;
class QMenuBar;

// The keys that take the reader into the frame's menu bar without knowing a menu's access key:
// F10, as on GNOME and Windows, and Alt by itself where the desktop's style enters the menu bar
// with it. Either opens the first menu on its first item; pressed again while a menu is open,
// it closes the menus. Home and End in an open menu go to its first and last item.
//
// While a screen reader listens, Qt's own handling of Alt by itself is off (EstiloDosMenus): the
// bridge to the accessibility bus hands key presses over late, after the shortcuts they belong
// to have run, so Qt would take the Alt of Alt+H, seen after the command, for Alt by itself. This
// tells the two apart: the other key of Alt+H is seen at once, as a shortcut check, so Alt was by
// itself only when no other key was seen between its press and its release.
class TeclasDosMenus : public QObject
{
public:
    explicit TeclasDosMenus(QMenuBar *barra);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void alterna();
    static void vaiAoExtremo(QMenu *menu, bool primeiro);

    QMenuBar *m_barra;
    bool m_altEmBaixo = false;
    bool m_outraTecla = false;
    // The F10 press already acted on, by its time stamp.
    quint64 m_f10Visto = 0;
};
