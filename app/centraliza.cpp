// SPDX-License-Identifier: MIT
#include "app/centraliza.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {
// The window manager's frame around the window, or none while it is not known: before the
// window manager has framed the window, and while it is still building the frame (X tells a
// frame of 1 x 1 px then), which gives margins below zero.
QMargins moldura(QWidget *janela)
{
    const QMargins m = janela->windowHandle()->frameMargins();
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return {};
    return m;
}

// Centred on the work area, the screen less the desktop's panels, rather than on the whole
// screen: where a panel runs along one edge, a window centred on the screen would sit partly
// under it, and a large one would lose its title bar there.
void move(QWidget *janela)
{
    const QMargins m = moldura(janela);
    const QRect fora =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, janela->size().grownBy(m),
                            janela->screen()->availableGeometry());
    janela->setGeometry(fora - m);
}

// Centres the window again once it is on the screen and its frame is known, then goes away. The
// window manager may tell the frame before the window appears or after, with a move, a resize, a
// new exposure or the window's activation; whichever of these comes first with both known ends
// the wait, so every later move is the reader's.
// While it waits it is a child of the window, and only then.
class AguardaMoldura : public QObject
{
    Q_OBJECT

public:
    explicit AguardaMoldura(QWidget *janela) : QObject(janela), m_janela(janela)
    {
        janela->installEventFilter(this);
        janela->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject * /*objeto*/, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            break;
        default:
            return false;
        }
        QWindow *janela = m_janela->windowHandle();
        if (janela->isExposed() && !moldura(m_janela).isNull()) {
            m_janela->removeEventFilter(this);
            janela->removeEventFilter(this);
            setParent(nullptr);
            deleteLater();
            move(m_janela);
        }
        return false;
    }

private:
    QWidget *m_janela;
};
} // namespace

void centraNaTela(QWidget *janela)
{
    janela->winId(); // the window manager's frame is asked of the native window
    move(janela);
    if (moldura(janela).isNull() &&
        !janela->findChild<AguardaMoldura *>(QString(), Qt::FindDirectChildrenOnly))
        new AguardaMoldura(janela);
}

#include "centraliza.moc"
