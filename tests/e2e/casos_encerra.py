# SPDX-License-Identifier: MIT
"""Cases of ending the program: by Arquivo > Sair and by the window manager's close, at once and
with status 0."""

import subprocess

from caso import roda_sob
from comum import espera


@roda_sob("openbox", "xfwm4", "windows")
def encerra(caso, tela):
    for nome, fecha in (
            ("Arquivo Sair", lambda app: (tela.ativa(app.moldura), tela.teclas("alt+a"),
                                          espera(app.menus_abertos, 5), tela.teclas("s"))),
            ("window manager close", lambda app: tela.fecha_pelo_gerenciador(app.moldura))):
        with caso.inicia(tela) as app:
            caso.mostra_pagina(app, 15, nome)
            fecha(app)
            # A dialog, or any wait for one, would keep the process alive.
            try:
                status = app.processo.wait(5)
            except subprocess.TimeoutExpired:
                caso.verifica(False, "%s did not end the program" % nome, tela.captura(), nome)
                continue
            caso.verifica(status == 0, "%s ended the program with status %d" % (nome, status))
