// SPDX-License-Identifier: MIT
#pragma once

#include <QMdiSubWindow>

class CaixaFigura;

// The window of one page, built from the page template: a frameless child window of the frame
// that holds one picture box, Picture1, showing the page's picture on a light blue background.
class JanelaDia : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit JanelaDia(int numero, QWidget *parent = nullptr);

    int numero() const { return m_numero; }
    QWidget *cliente() const { return widget(); }

    CaixaFigura *Picture1 = nullptr;

    // The page resize rule.
    void Form_Resize();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_numero;
};
