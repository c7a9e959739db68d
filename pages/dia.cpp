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

void Dia::descartaTodas()
{
    for (auto &dia : instancias()) {
        if (dia)
            dia->fecha();
        dia.reset();
    }
}

JanelaDia *Dia::janela() const
{
    return m_janela;
}

void Dia::mostra()
{
    QMdiArea *area = Master::instancia().area;
    if (!m_janela) {
        m_janela = new JanelaDia(m_numero);
        area->addSubWindow(m_janela, m_janela->windowFlags());
    }
    m_janela->showMaximized();
    area->setActiveSubWindow(m_janela);
}

void Dia::fecha()
{
    if (m_janela) {
        m_janela->close();
        delete m_janela;
    }
}
