# SPDX-License-Identifier: MIT
"""Cases of the frame and its menus: caption, size, border and place of the frame, beside panels
too; the Geral and Hoje menus; resizing; Qt's own command-line options."""

import os

from caso import ESCURO, diferentes, roda_sob
from casos_sobre import abre_sobre
from comum import Falha, espera
from programa import CLIENTE, TITULO
from tela import Paineis


@roda_sob("openbox", "xfwm4", "windows")
def moldura(caso, tela):
    with caso.inicia(tela) as app:
        caso.verifica(tela.texto(app.moldura, "_NET_WM_NAME") == TITULO,
                      "caption is %r" % tela.texto(app.moldura, "_NET_WM_NAME"))
        caso.verifica(tela.texto(app.moldura, "WM_NAME") == TITULO,
                      "WM_NAME is %r" % tela.texto(app.moldura, "WM_NAME"))

        x, y, w, h = caso.caixa(app)
        imagem = tela.captura()
        caso.verifica((w, h) == CLIENTE, "the page box below the menu bar is %dx%d, not %dx%d"
                      % (w, h, *CLIENTE), imagem, "box")
        caso.verifica(0 < app.barra < 40, "the menu bar is %d px high" % app.barra)
        lados = {
            "top": (x, y, x + w, y + 1),
            "bottom": (x, y + h - 1, x + w, y + h),
            "left": (x, y, x + 1, y + h),
            "right": (x + w - 1, y, x + w, y + h),
        }
        for lado, faixa in lados.items():
            caso.verifica(imagem.crop(faixa).convert("L").getextrema()[1] < ESCURO,
                          "the page box's %s border is not a black line" % lado, imagem, lado)
        # The picture at the inside corner of the border, the light blue around it.
        caso.mostra_pagina(app, 15, "page")


@roda_sob("openbox", "xfwm4")
def moldura_centrada(caso, tela):
    with caso.inicia(tela) as app:
        caso.centrada(tela, app.moldura, "frame", "centre")


@roda_sob("openbox", "windows")
def menus(caso, tela):
    with caso.inicia(tela) as app:
        caso.mostra_pagina(app, 15, "start")

        def barra():
            x, y, w, _ = tela.geometria(app.moldura)
            return tela.captura().crop((x, y, x + w, y + app.barra))

        hoje_desabilitado = barra()
        tela.ativa(app.moldura)
        caso.nada_muda(app, app.moldura, "Alt+H at start", lambda: tela.teclas("alt+h"))
        caso.verifica(not app.menus_abertos(), "Alt+H at start opened a menu")

        for numero in (1, 12, 31):
            caso.escolhe_item(app, numero)
            if not caso.mostra_pagina(app, numero, "item %d" % numero):
                continue
            caso.verifica(espera(lambda: diferentes(barra(), hoje_desabilitado, 0) > 0, 2),
                          "Hoje looks as disabled as at start after item %d" % numero,
                          tela.captura(), "hoje-enabled-%d" % numero)
            tela.ativa(app.moldura)
            tela.teclas("alt+h")
            if caso.mostra_pagina(app, 15, "Hoje after item %d" % numero):
                caso.verifica(espera(lambda: diferentes(barra(), hoje_desabilitado, 0) == 0, 2),
                              "the menu bar after Hoje does not look as at start",
                              tela.captura(), "hoje-disabled-%d" % numero)


@roda_sob("openbox", "windows")
def redimensiona(caso, tela):
    with caso.inicia(tela) as app:
        caso.mostra_pagina(app, 15, "start")
        for nome, tamanho in (("larger", (900, 720)), ("smaller", (500, 380))):
            tela.roda("xdotool", "windowsize", str(app.moldura), *map(str, tamanho))
            if not espera(lambda: tela.geometria(app.moldura)[2:] == tamanho, 10):
                raise Falha("the window manager did not resize the frame to %dx%d (it is %dx%d)"
                            % (*tamanho, *tela.geometria(app.moldura)[2:]))
            caso.mostra_pagina(app, 15, nome)
        tela.roda("wmctrl", "-i", "-r", "0x%x" % app.moldura, "-b",
                  "add,maximized_vert,maximized_horz")
        if not espera(lambda: tela.geometria(app.moldura)[2] > 1000, 10):
            raise Falha("the window manager did not maximise the frame")
        caso.mostra_pagina(app, 15, "maximised")


@roda_sob("openbox", "xfwm4")
def area_de_trabalho(caso, tela):
    # Panels 200 px wide on the left and 96 px high on top: centred on the whole screen, a
    # window would sit 100 px right of and 48 px below the centre of what is left.
    with Paineis(tela, esquerda=200, topo=96):
        with caso.inicia(tela) as app:
            caso.centrada(tela, app.moldura, "frame beside panels", "centre")
            janela = abre_sobre(caso, app)
            caso.centrada(tela, janela, "About beside panels", "about-centre")


@roda_sob("openbox")
def linha_de_comando(caso, tela):
    """Qt's own options on the command line change nothing: the caption, the size, the place and
    the look are those of a start without them."""
    folha = os.path.join(tela.pasta, "estilo.qss")
    with open(folha, "w") as arquivo:
        arquivo.write("* { background: #ff0000; color: #00ff00; font-size: 30px; }\n")
    opcoes = ("-qwindowtitle", "Outro", "-qwindowgeometry", "300x200+10+10", "-reverse",
              "-stylesheet", folha)
    vistas = []
    for nome, argumentos in (("plain", ()), ("with Qt's options", opcoes)):
        with caso.inicia(tela, argumentos=argumentos) as app:
            caso.mostra_pagina(app, 15, nome)
            titulo = tela.texto(app.moldura, "_NET_WM_NAME")
            caso.verifica(titulo == TITULO, "%s: the caption is %r" % (nome, titulo))
            caso.centrada(tela, app.moldura, "frame " + nome, nome.replace(" ", "-"))
            x, y, w, h = tela.geometria(app.moldura)
            vistas.append((app.barra, (w, h), tela.captura().crop((x, y, x + w, y + h))))
    (barra, tamanho, imagem), (barra_opcoes, tamanho_opcoes, imagem_opcoes) = vistas
    caso.verifica((barra_opcoes, tamanho_opcoes) == (barra, tamanho),
                  "with Qt's options the frame is %dx%d with a %d px menu bar, not %dx%d with %d px"
                  % (*tamanho_opcoes, barra_opcoes, *tamanho, barra))
    if tamanho_opcoes == tamanho:
        caso.verifica(diferentes(imagem, imagem_opcoes) == 0,
                      "with Qt's options the frame looks different", imagem_opcoes, "look")
