// SPDX-License-Identifier: MIT
#include "contornos/menus/focodosmenus.h"

#include "contornos/menus/repasse.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {
QPointer<QWidget> moldura;
// The object whose focus the reader was last told of, with the child of it (a menu's item).
QPointer<QObject> ultimoOuvido;
int ultimoFilho = -1;
QAccessible::UpdateHandler seguinte = nullptr;
// From a menu's hiding until the key or click that hid it has been handled: Qt gives the frame's
// focus back before the menu bar, left by Escape, takes it.
bool fechando = false;

bool menuAberto()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr;
}

bool dosMenus(const QObject *objeto)
{
    return qobject_cast<const QMenu *>(objeto) || qobject_cast<const QMenuBar *>(objeto);
}

void filtra(QAccessibleEvent *evento)
{
    if (evento->type() == QAccessible::Focus) {
        if ((menuAberto() || fechando) && !dosMenus(evento->object()))
            return;
        // Told again of what it was told last, with nothing between, a reader reads the whole
        // page again: the window system's late reports of the menus' windows do that.
        if (evento->object() == ultimoOuvido && evento->child() == ultimoFilho)
            return;
        ultimoOuvido = evento->object();
        ultimoFilho = evento->child();
    }
    // As if this filter were not there, leaving whichever handler is installed now in place:
    // this one, or one installed after it that handed the event on to this one.
    repassaEvento(seguinte, evento);
}

// Once the menus have closed onto the frame, the reader hears the focused object, unless that is
// what it heard last.
void confere()
{
    fechando = false;
    QWidget *foco = QApplication::focusWidget();
    if (!moldura || menuAberto() || !foco || !moldura->isAncestorOf(foco) || dosMenus(foco) ||
        QGuiApplication::focusWindow() != moldura->windowHandle() ||
        (foco == ultimoOuvido && ultimoFilho == -1))
        return;
    QAccessibleEvent evento(foco, QAccessible::Focus);
    QAccessible::updateAccessibility(&evento);
}

void confereDepois()
{
    QMetaObject::invokeMethod(qApp, &confere, Qt::QueuedConnection);
}
} // namespace

void acompanhaFocoDosMenus(QWidget *janela)
{
    moldura = janela;
    const QAccessible::UpdateHandler antes = QAccessible::installUpdateHandler(&filtra);
    if (antes != &filtra)
        seguinte = antes;

    for (QMenu *menu : janela->findChildren<QMenu *>())
        QObject::connect(menu, &QMenu::aboutToHide, janela, [] {
            fechando = true;
            confereDepois();
        });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, janela, [](QWindow *ativa) {
        // Once the keyboard has gone to another window (the About, another program), the reader
        // is told of the focus again when it comes back; going to a menu's window and back is
        // moving within the frame.
        if (!ativa || !moldura ||
            (ativa != moldura->windowHandle() && ativa->type() != Qt::Popup)) {
            ultimoOuvido = nullptr;
            ultimoFilho = -1;
        }
        confereDepois();
    });
}
