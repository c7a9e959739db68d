// SPDX-License-Identifier: MIT
#include "pages/dia.h"

#include "app/master.h"
#include "pages/catalogo.h"
#include "pages/janeladia.h"

#include <QMdiArea>

#include <array>
#include <memory>

namespace {
std::array<std::unique_ptr<Dia>, totalMensagens> &instancias()
{
    static std::array<std::unique_ptr<Dia>, totalMensagens> todas;
    return todas;
}
} // namespace

Dia &Dia::instancia(int numero)
{
    Q_ASSERT(numero >= 1 && numero <= totalMensagens);
    auto &dia = instancias()[std::size_t(numero - 1)];
    if (!dia)
        dia.reset(new Dia(numero));
    return *dia;
}

Dia *Dia::seExistir(int numero)
{
    if (numero < 1 || numero > totalMensagens)
        return nullptr;
    return instancias()[std::size_t(numero - 1)].get();
}

void Dia::descartaTodas()
{
    for (auto &dia : instancias()) {
        if (dia && dia->m_janela)
            delete dia->m_janela;
        dia.reset();
    }
}

JanelaDia *Dia::janela() const
{
    // A closed window may wait for its deferred deletion; it is no longer the page's window.
    return m_janela && !m_janela->isHidden() ? m_janela.data() : nullptr;
}

void Dia::mostra()
{
    QMdiArea *area = Master::instancia().area;
    if (!janela()) {
        m_janela = new JanelaDia(m_numero);
        area->addSubWindow(m_janela, Qt::SubWindow | Qt::FramelessWindowHint);
    }
    m_janela->showMaximized();
    area->setActiveSubWindow(m_janela);
}
