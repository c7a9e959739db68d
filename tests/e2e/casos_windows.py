# SPDX-License-Identifier: MIT
"""Cases only the Windows build runs, under Wine: Alt+F4 in the About window, and centring with
the frame Windows draws itself."""

from caso import roda_sob
from casos_sobre import abre_sobre
from comum import Falha, espera
from paginas import AZUL_CLARO
from programa import DIA_DE_HOJE, Programa


@roda_sob("windows")
def sobre_alt_f4(caso, tela):
    """Alt+F4 in the About window closes it, and only it: the program goes on with its page."""
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        tela.ativa(janela)
        # The keys go to the About once it is the active window, which a loaded machine takes a
        # moment to report.
        espera(lambda: tela.ativa_agora() == janela, 5)
        tela.teclas("alt+F4")
        caso.verifica(espera(lambda: app.sobre() is None, 5),
                      "Alt+F4 left the About window open", tela.captura(), "alt-f4")
        caso.verifica(not espera(lambda: not app.vivo(), 1.5), "Alt+F4 in the About window "
                      "ended the program")
        caso.mostra_pagina(app, 15, "after Alt+F4")


@roda_sob("windows")
def centrada_windows(caso, tela):
    """Windows centres a window with its own frame, which only a frame drawn by Wine shows: the
    frame and the About window, frames included, centred on the screen to the pixel."""
    tela.wine.molduras_do_wine = True
    with Programa(tela, DIA_DE_HOJE) as app:
        # The page on the screen, so that the program takes keys: the frame Wine draws keeps the
        # page box measure of the other cases from finding its border.
        def azul():
            x, y, w, h = tela.geometria(app.moldura)
            cores = tela.captura().crop((x, y, x + w, y + h)).getcolors(w * h)
            return sum(n for n, cor in cores if cor == AZUL_CLARO) > w * h // 3

        if not espera(azul, 15, 0.2):
            raise Falha("the page never showed; screenshot: "
                        + caso.guarda(tela.captura(), "no-page"))
        caso.centrada(tela, app.moldura, "frame", "centre")
        janela = abre_sobre(caso, app)
        caso.centrada(tela, janela, "About", "about-centre")
