# SPDX-License-Identifier: MIT
"""Cases of the page and the date: the page the program opens on is today's, by the reader's
clock and time zone, across midnight, and drawn from the picture made for the screen's pixel
density."""

import time

from PIL import Image

from caso import ESCURO, TOLERANCIA_PAGINA, Caso, diferentes, roda_sob
from comum import Falha, espera
from paginas import pagina_esperada
from programa import CLIENTE, DIA_DE_HOJE, Programa


@roda_sob("openbox", "windows")
def pagina_de_hoje(caso, tela):
    linhas = [
        ("the 1st", "2027-03-01 08:00:00", 1),
        ("the 15th", "2027-03-15 12:30:00", 15),
        ("29 February of a leap year", "2028-02-29 10:00:00", 29),
        ("the 30th", "2027-04-30 18:00:00", 30),
        ("the 31st", "2027-01-31 10:00:00", 31),
    ]
    for nome, data, numero in linhas:
        with caso.inicia(tela, data) as app:
            caso.mostra_pagina(app, numero, nome)


@roda_sob("openbox")
def fuso_horario(caso, tela):
    """Today is the date on the reader's clock, in a zone west and one east of UTC, on both sides
    of its midnight."""
    linhas = [
        ("Sao Paulo, 23:59:30 on the 15th, the 16th in UTC", "America/Sao_Paulo",
         "2027-03-15 23:59:30", 15),
        ("Sao Paulo, 00:00:30 on the 16th", "America/Sao_Paulo", "2027-03-16 00:00:30", 16),
        ("Tokyo, 23:59:30 on the 15th", "Asia/Tokyo", "2027-03-15 23:59:30", 15),
        ("Tokyo, 00:00:30 on the 16th, the 15th in UTC", "Asia/Tokyo", "2027-03-16 00:00:30", 16),
    ]
    for nome, fuso, data, numero in linhas:
        with caso.inicia(tela, data, TZ=fuso) as app:
            caso.mostra_pagina(app, numero, nome)


@roda_sob("openbox")
def meia_noite(caso, tela):
    # Seconds from the start to midnight: time to start and choose an item on a loaded machine,
    # where 20 s ran out; the rest is waited out.
    antes = 50
    with caso.inicia(tela, "2027-01-31 23:59:%02d" % (60 - antes)) as app:
        caso.mostra_pagina(app, 31, "start")
        caso.escolhe_item(app, 5)
        caso.mostra_pagina(app, 5, "item 5")
        if time.monotonic() - app.inicio > antes - 2:
            raise Falha("too slow to choose the item before midnight")
        time.sleep(max(0.0, app.inicio + antes + 1.5 - time.monotonic()))
        caso.mostra_pagina(app, 5, "after midnight, before Hoje", limite=2)
        tela.ativa(app.moldura)
        tela.teclas("alt+h")
        caso.mostra_pagina(app, 1, "Hoje after midnight")


@roda_sob("openbox")
def alta_densidade(caso, tela):
    """At twice the pixel density the page shows its picture drawn at twice the pixels, not the
    1x picture blown up."""
    with Programa(tela, DIA_DE_HOJE, QT_SCALE_FACTOR="2") as app:
        x, y, w, h = tela.geometria(app.moldura)
        caso.verifica(w == 2 * CLIENTE[0], "at scale 2 the frame is %d px wide, not %d"
                      % (w, 2 * CLIENTE[0]))
        esperada = pagina_esperada(Caso.assets, 15, (1100, 800), escala=2)
        ampliada = pagina_esperada(Caso.assets, 15, (550, 400)).resize((1100, 800), Image.NEAREST)
        ultimo = {}

        def confere():
            imagem = tela.captura()
            moldura = imagem.crop((x, y, x + w, y + h)).convert("L")
            # The box's top border: the first row of the frame that is dark all across.
            topo = next((linha for linha in range(h)
                         if moldura.crop((0, linha, w, linha + 1)).getextrema()[1] < ESCURO), None)
            if topo is None:
                return None
            # A 1 px border is 2 pixels wide at scale 2.
            dentro = imagem.crop((x + 2, y + topo + 2, x + 2 + 1100, y + topo + 2 + 800))
            ultimo["v"] = (diferentes(dentro, esperada), diferentes(dentro, ampliada), imagem)
            return ultimo["v"][0] <= 1100 * 800 * TOLERANCIA_PAGINA

        espera(confere, 15, 0.3)
        if "v" not in ultimo:
            caso.verifica(False, "no page box in the frame at scale 2", tela.captura(), "no-box")
            return
        erros, erros_ampliada, imagem = ultimo["v"]
        caso.verifica(erros <= 1100 * 800 * TOLERANCIA_PAGINA,
                      "at scale 2 the page differs from the 2x picture in %d pixels" % erros,
                      imagem, "2x")
        caso.verifica(erros_ampliada > 10 * max(erros, 100),
                      "at scale 2 the page looks like the 1x picture blown up (%d pixels differ "
                      "from it, %d from the 2x picture)" % (erros_ampliada, erros), imagem, "2x")
