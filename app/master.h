// SPDX-License-Identifier: MIT
#pragma once

#include "pages/catalogo.h"

#include <QMainWindow>

#include <array>

class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The frame of the whole program: a workspace that holds one page at a time, and the menu bar
// that carries every command.
class Master : public QMainWindow
{
    Q_OBJECT

public:
    // Makes the one frame, which must not exist yet. Its load step runs while it is being made,
    // after the instance is already reachable through instancia() and before it is first shown.
    static Master &cria();
    // The frame. Reaching for it when there is none (before cria(), or after descarta()) is a
    // fault of the caller's, and ends the program with a message rather than build another.
    static Master &instancia();
    // Destroys the About window, every page and the frame; cria() can then make them afresh.
    static void descarta();

    // Shows the frame centred on the screen, in the normal state.
    void mostraCentrada();

    // The workspace's size inside its borders, below the menu bar.
    int larguraCliente() const;
    int alturaCliente() const;

    QMdiSubWindow *janelaFilhaAtiva() const;
    // Closes and destroys the active child window, if there is one.
    void fechaJanelaFilhaAtiva();

    QMdiArea *area = nullptr;
    QMenu *mnuArquivo = nullptr;
    QAction *mnuSair = nullptr;
    QMenu *mnuMensagens = nullptr;
    std::array<QAction *, totalMensagens> mnuMensagem{}; // item k of "&Geral" at index k - 1
    QAction *mnuHoje = nullptr;
    QMenu *mnuAjunda = nullptr;
    QAction *mnuSobre = nullptr;

    void MDIForm_Load();
    void mnuMensagem_Click(qint16 k);
    void mnuHoje_Click();
    void mnuSair_Click();
    void mnuSobre_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Master();
    void criaMenus();
};
