// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;

// The About window: the book's title, its credits and two paragraphs over a painting. It has no
// buttons and no behaviour of its own; the reader closes it with the window's close control.
class Sobre : public QDialog
{
    Q_OBJECT

public:
    // The one About window, created on first use.
    static Sobre &instancia();
    static void descarta();

    // Shows the window modally, at its design size and centred on the screen, and returns when
    // the reader has closed it.
    void mostra();

    QLabel *Label1 = nullptr;
    std::array<QLabel *, 2> Label2{};
    std::array<QLabel *, 3> Label3{};
    QLabel *Label4 = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Sobre();
    // Everything mostra does before it waits.
    void preparaParaMostrar();
    void fechaSeMinimizada(Qt::WindowState estado);

    QPixmap m_figura;
};
