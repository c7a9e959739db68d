// SPDX-License-Identifier: MIT
#include "pages/janeladia.h"

#include "app/master.h"
#include "pages/caixafigura.h"
#include "pages/catalogo.h"
#include "pages/figurapagina.h"
#include "pages/leituradapagina.h"
#include "pages/recursos.h"

#include <QCoreApplication>
#include <QResizeEvent>

JanelaDia::JanelaDia(int numero, QWidget *parent)
    : QMdiSubWindow(parent, Qt::SubWindow | Qt::FramelessWindowHint), m_numero(numero)
{
    const EntradaCatalogo &entrada = entradaCatalogo(numero);
    setObjectName(Recursos::nomeJanela(numero));

    auto *cliente = new QWidget;
    cliente->setBackgroundRole(QPalette::Button);
    cliente->setAutoFillBackground(true);
    cliente->resize(larguraClienteAoCriar, entrada.alturaClienteAoCriar);

    Picture1 = new CaixaFigura(cliente);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    if (entrada.borda == BordaCaixa::Afundada) {
        Picture1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    } else {
        Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
        Picture1->setLineWidth(1);
    }
    QPalette paleta = Picture1->palette();
    paleta.setColor(QPalette::Window, QColor(QRgb(corFundoPagina)));
    Picture1->setPalette(paleta);
    Picture1->setGeometry(0, 0, larguraCaixaAoCriar, entrada.alturaCaixaAoCriar);
    // The page's one object that takes focus, so that a screen reader announces the message; the
    // window around it and its client area take none.
    Picture1->setFocusPolicy(Qt::TabFocus);
    setFocusPolicy(Qt::NoFocus);
    new LeituraDaPagina(Picture1, numero);
    Picture1->setFigura(figuraPagina(numero, devicePixelRatioF()));

    setWidget(cliente);
    resize(cliente->size());
}

// A change of window state raises the page's resize event too, also when the size stays the
// same. This matters when the page is first shown: Qt drops the notices of the rule's own writes
// made while the window becomes visible, so maximising may find the size already right and
// report nothing, leaving the picture box at its size when created.
void JanelaDia::changeEvent(QEvent *event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // The event's type says what it is, as Qt's own handlers take it.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
    const auto *mudanca = static_cast<QWindowStateChangeEvent *>(event);
    if (!mudanca->isOverride() && mudanca->oldState() != windowState()) {
        QResizeEvent redimensionamento(size(), size());
        QCoreApplication::sendEvent(this, &redimensionamento);
    }
}

void JanelaDia::resizeEvent(QResizeEvent *event)
{
    QMdiSubWindow::resizeEvent(event);
    Form_Resize();
}

// Height before width, each value read right before it is written: the first write raises a
// nested run at once, which must see the width as it is then. In the normal state the nesting
// ends two deep, when a run's writes no longer change the size.
void JanelaDia::Form_Resize()
{
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        resize(width(), Master::instancia().alturaCliente());
        resize(Master::instancia().larguraCliente(), height());
    } else {
        Picture1->resize(Picture1->width(), cliente()->height());
        Picture1->resize(cliente()->width(), Picture1->height());
    }
}
