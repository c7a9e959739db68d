// SPDX-License-Identifier: MIT
#include "app/ativacaomodal.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Windows keeps the activation on a modal window: activating the window it blocks activates the
// modal one, and closing the modal one activates its owner. X11 window managers and Wayland
// compositors leave both to the program, and Qt 6.4 does neither for its modal dialogs. KWin,
// mutter and xfwm4 let a click make the blocked frame the active window, where Alt+F4 then closes
// the frame, or nothing; metacity, icewm and weston activate no window once the About has gone,
// and keys go nowhere until a click. Remove this file once Qt or the desktops do it themselves.

namespace {
void devolveAoModal(QWindow *ativada)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!ativada || !modal || !modal->isVisible() || ativada == modal->windowHandle() ||
        ativada->type() == Qt::Popup || ativada->type() == Qt::ToolTip)
        return;
    // Not from inside the platform's own change of activation.
    QTimer::singleShot(0, modal, [modal = QPointer(modal)] {
        if (modal && modal->isVisible() && QApplication::activeModalWidget() == modal) {
            modal->raise();
            modal->activateWindow();
        }
    });
}
} // namespace

void AtivacaoModal::acompanha()
{
    static const bool ligado =
        (QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &devolveAoModal), true);
    Q_UNUSED(ligado);
}

void AtivacaoModal::devolveAo(QWidget *dono)
{
    // A minimised owner stays as the reader or the window manager left it.
    if (dono && dono->isVisible() && !dono->isMinimized() && !QApplication::activeModalWidget())
        dono->activateWindow();
}
