// SPDX-License-Identifier: MIT
#include "app/centraliza.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {
void move(QWidget *janela)
{
    const QSize moldura = janela->frameGeometry().size() - janela->size();
    const QRect fora =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, janela->size() + moldura,
                            janela->screen()->availableGeometry());
    janela->move(fora.topLeft());
}

// Waits for the first move that comes with a frame, centres the window again and goes away.
class AguardaMoldura : public QObject
{
public:
    explicit AguardaMoldura(QWidget *janela) : QObject(janela)
    {
        setObjectName(nome);
        janela->installEventFilter(this);
    }

    static constexpr const char *nome = "aguardaMoldura";

protected:
    bool eventFilter(QObject *objeto, QEvent *event) override
    {
        // The filter watches its own window only.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-static-cast-downcast)
        auto *janela = static_cast<QWidget *>(objeto);
        if (event->type() == QEvent::Move && janela->frameGeometry() != janela->geometry()) {
            janela->removeEventFilter(this);
            deleteLater();
            move(janela);
        }
        return false;
    }
};
} // namespace

void centraNaTela(QWidget *janela)
{
    move(janela);
    if (janela->frameGeometry() == janela->geometry() &&
        !janela->findChild<QObject *>(QLatin1String(AguardaMoldura::nome),
                                      Qt::FindDirectChildrenOnly))
        new AguardaMoldura(janela);
}
