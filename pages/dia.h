// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>

#include <memory>

class JanelaDia;

// The single instance of page window DiaN. It lives from its first use to the end of the
// program; its window is built from the template each time the page is shown and destroyed each
// time it is closed.
class Dia
{
public:
    // The instance of page `numero` (1 .. 31), created on first use.
    static Dia &instancia(int numero);
    // The instance of page `numero` if it has been created, else nullptr.
    static Dia *seExistir(int numero);
    // Forgets every instance; for tests that start the program afresh.
    static void descartaTodas();

    int numero() const { return m_numero; }
    // The page's window while it is open, else nullptr.
    JanelaDia *janela() const;

    // Shows the page in the frame, building its window if it is closed: maximised, modeless,
    // the frame's active child window.
    void mostra();

    Dia(const Dia &) = delete;
    Dia &operator=(const Dia &) = delete;

private:
    explicit Dia(int numero) : m_numero(numero) {}
    ~Dia() = default;
    friend struct std::default_delete<Dia>;

    int m_numero;
    QPointer<JanelaDia> m_janela;
};
