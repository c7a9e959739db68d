// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

class QMenuBar;

// Alt by itself, while a screen reader listens, enters the frame's menu bar where the desktop's
// style does so with Alt (and closes the menus when one is open), as Qt does without a reader.
//
// Qt's own handling of Alt by itself is off then (EstiloDosMenus): the bridge to the
// accessibility bus hands key presses over late, after the shortcuts they belong to have run, so
// Qt would take the Alt of Alt+H, seen after the command, for Alt by itself. This tells the two
// apart: the other key of Alt+H is seen at once, as a shortcut check, so Alt was by itself only
// when no other key was seen between its press and its release.
//
// Remove it with EstiloDosMenus, once Qt's bridge delivers keys in order again.
class AltSozinho : public QObject
{
public:
    explicit AltSozinho(QMenuBar *barra);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QMenuBar *m_barra;
    bool m_altEmBaixo = false;
    bool m_outraTecla = false;
};
