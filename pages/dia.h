// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>

#include <memory>

class JanelaDia;

// The single instance of page window DiaN. It lives from its first use to the end of the
// program; its window is built from the template each time the page is shown and destroyed each
// time it is closed. The instance alone owns its window: nothing else deletes a page window, and
// closing one destroys it at once, so a page is open exactly while its window exists.
class Dia
{
public:
    // The instance of page `numero` (1 .. 31), created on first use.
    static Dia &instancia(int numero);
    // Closes every page and forgets every instance; the frame does this as it goes away.
    static void descartaTodas();

    int numero() const { return m_numero; }
    // The page's window while it is open, else nullptr.
    JanelaDia *janela() const;

    // Shows the page in the frame, building its window if it is closed: maximised, modeless,
    // the frame's active child window.
    void mostra();
    // Closes the page's window, if it is open, and destroys it.
    void fecha();

    Dia(const Dia &) = delete;
    Dia &operator=(const Dia &) = delete;

private:
    explicit Dia(int numero) : m_numero(numero) {}
    ~Dia() = default;
    friend struct std::default_delete<Dia>;

    int m_numero;
    QPointer<JanelaDia> m_janela;
};
