# SPDX-License-Identifier: MIT
"""Cases under Wayland. Two look only, with weston's headless backend as the Wayland display: the
program started on a date set by libfaketime shows that day's page, as a screenshot through
weston's screenshooter shows (wayland_pagina_de_hoje); and in a Wayland session with an X server
beside it the program runs on X11, unless QT_QPA_PLATFORM says otherwise (wayland_sessao). Those
that take input run under a compositor nested in an Xvfb (compositores.py), as the reader: the
About window minimised (wayland_sobre_minimizada), and Alt+F4 on the frame it blocks
(wayland_moldura_bloqueada).
"""

import os
import re
import subprocess
import time

from PIL import ImageChops

from caso import TOLERANCIA_PAGINA, diferentes, roda_sob
from compositores import WestonSemEntrada, clica
from comum import Falha, espera, morre_com_o_pai, para
from paginas import AZUL_CLARO, pagina_esperada
from programa import Programa, ambiente_qt

DIA = 15
DATA = "2027-03-%02d 10:00:00" % DIA
# How long a nested compositor may take to show what a key or a click did, in seconds. It draws in
# software: beside a build mutter took 12 s to show the About window after Alt+U, S, and 9.5 s to
# take it away after Alt+F4.
LIMITE = 30
# A screen that has not changed for this long, in seconds, shows all that the last key did.
QUIETA = 1


def caixa_azul(imagem):
    """The inside of the page box: the rows and columns that are light blue for a good part of
    their length, as the background round the page picture is."""
    canais = [c.point(lambda v, alvo=alvo: 255 if abs(v - alvo) <= 2 else 0)
              for c, alvo in zip(imagem.split(), AZUL_CLARO)]
    azul = ImageChops.multiply(ImageChops.multiply(canais[0], canais[1]), canais[2])
    largura, altura = azul.size
    linhas = [y for y in range(altura)
              if azul.crop((0, y, largura, y + 1)).histogram()[255] > 200]
    colunas = [x for x in range(largura)
               if azul.crop((x, 0, x + 1, altura)).histogram()[255] > 200]
    if not linhas or not colunas:
        return None
    return colunas[0], linhas[0], colunas[-1] + 1, linhas[-1] + 1


def mostra_dia(caso, weston):
    """Waits until weston's output shows page DIA's picture; a check that fails after 20
    seconds."""
    ultimo = {}

    def confere():
        imagem = weston.captura()
        if imagem is None:
            return False
        caixa = caixa_azul(imagem)
        ultimo["v"] = (imagem, caixa, None)
        if not caixa:
            return False
        x0, y0, x1, y1 = caixa
        esperada = pagina_esperada(caso.assets, DIA, (x1 - x0, y1 - y0))
        erros = diferentes(imagem.crop(caixa), esperada)
        ultimo["v"] = (imagem, caixa, erros)
        return erros <= (x1 - x0) * (y1 - y0) * TOLERANCIA_PAGINA

    if espera(confere, 20, 0.5):
        return True
    imagem, caixa, erros = ultimo.get("v", (None, None, None))
    return caso.verifica(False, "under Wayland the screen does not show page %d (light blue box "
                         "%s, %s pixels differ)" % (DIA, caixa, erros), imagem, "page")

# The About painting's top rows are a night sky, dark from edge to edge: 446 px of it, with the
# window's light background in the 3 px beyond and the light decoration above and to the left.
# A compositor's desktop may be as dark, but not in a run of that length under a light edge.
ESCURO_SOBRE = 110
CORRIDA_SOBRE = re.compile(rb"(?<!\xff)\xff{440,452}(?!\xff)")


def sobre_na_tela(imagem):
    """The top-left corner of the About window's client area on the screen, or None."""
    escuro = imagem.convert("L").point(lambda v: 255 if v < ESCURO_SOBRE else 0)
    largura, altura = escuro.size
    dados = escuro.tobytes()

    def linha(y):
        return dados[y * largura:(y + 1) * largura]

    for y in range(1, altura - 10):
        for achada in CORRIDA_SOBRE.finditer(linha(y)):
            x0, x1 = achada.span()
            # The decoration may end in a dark line of its own (mutter's does).
            if all(linha(y - k)[x0:x1].count(0) < (x1 - x0) * 0.9 for k in (1, 2) if y >= k):
                continue
            # Rows 1 and 6 to 8 of the painting are dark too, but for a star or two.
            if all(linha(y + k)[x0:x1].count(255) >= (x1 - x0) * 0.95 for k in (1, 6, 7, 8)):
                return x0, y
    return None


class Sessao:
    """The program in a nested compositor's session, and what a case does in it as the reader:
    click the frame, open the About window by its keys, and find both on the screen."""

    def __init__(self, caso, tela):
        self.caso = caso
        self.tela = tela
        self.app = tela.programa(DATA)
        if not espera(lambda: caixa_azul(tela.captura()), LIMITE, 0.5):
            raise Falha("under %s the frame never showed its page; screenshot: %s"
                        % (tela.nome, caso.guarda(tela.captura(), "no-frame")))

    def clica_na_moldura(self, passo):
        caixa = caixa_azul(self.tela.captura())
        if not self.caso.verifica(caixa, "%s: the frame's page is not on the screen" % passo,
                                  self.tela.captura(), passo.replace(" ", "-") + "-frame"):
            return False
        clica(self.tela, caixa[0] + 10, caixa[1] + 10)
        return True

    def abre_sobre(self, passo):
        """A click on the frame, then Alt+U, S: the About window's top-left corner, once it has
        stayed on the screen, or None."""
        caso, tela = self.caso, self.tela
        if not self.clica_na_moldura(passo):
            return None
        tela.teclas("alt+u")
        time.sleep(0.5)
        tela.teclas("s")
        canto = espera(lambda: sobre_na_tela(tela.captura()), LIMITE, 0.3)
        if not caso.verifica(canto, "%s: Alt+U, S showed no About window" % passo,
                             tela.captura(), passo.replace(" ", "-") + "-no-about"):
            return None
        # Shown for good: it does not go away again.
        caso.verifica(not espera(lambda: sobre_na_tela(tela.captura()) is None, 1.5, 0.3),
                      "%s: the About window went away again" % passo, tela.captura(),
                      passo.replace(" ", "-") + "-flash")
        return sobre_na_tela(tela.captura())

    def fecha_sobre(self, falha, nome):
        """Alt+F4 to the About window on the screen; a check that it goes, which fails with the
        message falha and a screenshot named nome."""
        self.tela.teclas("alt+F4")
        return self.caso.verifica(espera(lambda: sobre_na_tela(self.tela.captura()) is None,
                                         LIMITE, 0.3), falha, self.tela.captura(), nome)

    def quieta(self):
        """The screen once it has stayed the same for QUIETA seconds, or after LIMITE seconds."""
        anterior = self.tela.captura()
        fim = time.monotonic() + LIMITE
        while time.monotonic() < fim:
            time.sleep(QUIETA)
            atual = self.tela.captura()
            if ImageChops.difference(anterior, atual).getbbox() is None:
                break
            anterior = atual
        return anterior

    def vivo(self, passo):
        return self.caso.verifica(self.app.poll() is None, "%s: the program ended" % passo)


@roda_sob("weston", "mutter_wayland", "kwin_padrao", "kwin_wayland")
def wayland_sobre_minimizada(caso, tela, ciclos=3):
    """Minimised as the reader does it (the minimise button of its decoration, or the desktop's
    shortcut where the decoration has none), the About window closes, for good: a click on the
    frame does not bring it back, and Alt+U, S then shows it again. A Wayland client cannot
    restore a minimised window, and weston and mutter have no way of their own to show one again:
    kept open, it would leave the frame blocked. KWin does not minimise a dialog apart from its
    owner: there the About window stays (KWin 5 on Wayland), or goes with the frame and comes
    back with it (KWin 6 on Wayland), takes the keys, and Alt+F4 closes it; on X11 the program
    is told, and closes it. On mutter only Qt's wayland platform has a minimise button."""
    sessao = Sessao(caso, tela)
    canto = sessao.abre_sobre("first Sobre")
    for ciclo in range(1, ciclos + 1):
        if not canto:
            return
        passo = "cycle %d" % ciclo
        tela.minimiza_sobre(canto)
        efeito = tela.efeito_do_minimizar()
        if efeito == "fica":
            if not caso.verifica(not espera(lambda: sobre_na_tela(tela.captura()) is None,
                                            1.5, 0.3),
                                 "%s: %s minimised the About window apart from the frame"
                                 % (passo, tela.nome), tela.captura(),
                                 "cycle-%d-minimise" % ciclo):
                return
            if not sessao.fecha_sobre("%s: the About window left where the minimise was "
                                      "refused does not take Alt+F4" % passo,
                                      "cycle-%d-close" % ciclo):
                return
        elif not caso.verifica(espera(lambda: sobre_na_tela(tela.captura()) is None, LIMITE,
                                      0.3),
                               "%s: the minimise left the About window on the screen"
                               % passo, tela.captura(), "cycle-%d-minimise" % ciclo):
            return
        # KWin minimises the frame too, unless the About window closed before it came to
        # the frame (which then stays on the screen, as good for the reader).
        if efeito == "com_a_moldura" and espera(lambda: caixa_azul(tela.captura()) is None,
                                                3, 0.3):
            tela.restaura_moldura(sessao.app)
            if not caso.verifica(espera(lambda: caixa_azul(tela.captura()), LIMITE, 0.3),
                                 "%s: the minimised frame did not come back" % passo,
                                 tela.captura(), "cycle-%d-restore" % ciclo):
                return
        # KWin 6 on Wayland hides the frame too, and brings the About window back with it,
        # modal as before: it takes the keys, and Alt+F4 closes it.
        if efeito == "com_a_moldura_e_volta":
            if not caso.verifica(espera(lambda: caixa_azul(tela.captura()) is None, LIMITE,
                                        0.3),
                                 "%s: %s left the frame on the screen" % (passo, tela.nome),
                                 tela.captura(), "cycle-%d-frame" % ciclo):
                return
            tela.restaura_moldura(sessao.app)
            if not caso.verifica(espera(lambda: caixa_azul(tela.captura()) and
                                        sobre_na_tela(tela.captura()), LIMITE, 0.3),
                                 "%s: the frame and the About window did not come back "
                                 "together" % passo, tela.captura(),
                                 "cycle-%d-restore" % ciclo):
                return
            if not sessao.fecha_sobre("%s: the About window that came back with the "
                                      "frame does not take Alt+F4" % passo,
                                      "cycle-%d-close" % ciclo):
                return
        if not sessao.vivo(passo + ", minimised"):
            return
        # Weston 10 gives the keyboard to no window after a minimise: the reader clicks the
        # frame, which must not bring back an About window only hidden.
        if not sessao.clica_na_moldura(passo):
            return
        if not caso.verifica(not espera(lambda: sobre_na_tela(tela.captura()), 1.5, 0.3),
                             "%s: a click on the frame brought the minimised About window "
                             "back: it was hidden, not closed" % passo, tela.captura(),
                             "cycle-%d-back" % ciclo):
            return
        canto = sessao.abre_sobre(passo + ", Sobre again")
    print("%s, %s: %d minimise cycles" % (tela.nome, tela.plataforma or "default", ciclos),
          flush=True)


@roda_sob("mutter_padrao", "mutter_wayland", "kwin_padrao", "kwin_wayland")
def wayland_moldura_bloqueada(caso, tela):
    """While the About window is open, the reader clicks the frame and presses Alt+F4, the
    compositor's shortcut for closing a window: the program goes on, with the frame on the screen,
    and the About window open or closed by it; Alt+U, S then shows the About window. Weston has
    no Alt+F4."""
    sessao = Sessao(caso, tela)
    for tentativa in range(1, 4):
        passo = "try %d" % tentativa
        if not sessao.abre_sobre(passo):
            return
        if not sessao.clica_na_moldura(passo + ", click on the frame"):
            return
        time.sleep(0.5)
        tela.teclas("alt+F4")
        caso.verifica(not espera(lambda: sessao.app.poll() is not None, 2),
                      "%s: Alt+F4 on the frame blocked by the About window ended the program"
                      % passo, tela.captura(), "try-%d-alt-f4" % tentativa)
        if not sessao.vivo(passo):
            return
        # What Alt+F4 did, once the compositor has drawn it all: an About window still drawn but
        # closed already would send the next Alt+F4 to the frame, which the program would obey.
        depois = sessao.quieta()
        if not caso.verifica(caixa_azul(depois), "%s: after Alt+F4 the frame's page is not on "
                             "the screen" % passo, depois, "try-%d-frame" % tentativa):
            return
        # Alt+F4 closed the About window, or the reader is back in it: Alt+F4 closes it.
        if sobre_na_tela(depois):
            if not sessao.fecha_sobre("%s: the reader is not back in the About window: "
                                      "Alt+F4 left it open" % passo,
                                      "try-%d-close" % tentativa):
                return


def no_wayland(pasta, ambiente):
    """The program on Qt's wayland platform, with ambiente, its output in pasta's log."""
    with open(os.path.join(pasta, "mensagens.log"), "ab") as log:
        return subprocess.Popen([Programa.executavel],
                                env=ambiente_qt(ambiente, DATA, QT_QPA_PLATFORM="wayland"),
                                stdout=log, stderr=log, preexec_fn=morre_com_o_pai)


# The X server of these two is openbox's, the session's X11 side in wayland_sessao and unused in
# wayland_pagina_de_hoje, whose program is given no DISPLAY.
@roda_sob("openbox")
def wayland_pagina_de_hoje(caso, tela):
    """Weston's headless backend, and the program on it showing page DIA, for good."""
    with WestonSemEntrada(tela.pasta) as weston:
        app = no_wayland(tela.pasta, weston.ambiente)
        try:
            mostra_dia(caso, weston)
            caso.verifica(app.poll() is None, "under Wayland the program ended by itself")
        finally:
            para(app)


@roda_sob("openbox")
def wayland_sessao(caso, tela):
    """In a Wayland session that has an X server too, as GNOME's and Plasma's have XWayland, the
    program runs on X11, where the window manager centres its windows; the reader's
    QT_QPA_PLATFORM=wayland still takes it to Wayland. Weston's headless backend is the session's
    compositor, an Xvfb with openbox its X server."""
    with WestonSemEntrada(tela.pasta) as weston:
        sessao = dict(WAYLAND_DISPLAY="wayland-mensagens", XDG_SESSION_TYPE="wayland",
                      XDG_RUNTIME_DIR=tela.pasta)
        with caso.inicia(tela, DATA, QT_QPA_PLATFORM=None, **sessao) as app:
            caso.mostra_pagina(app, DIA, "X11 by default")
            caso.centrada(tela, app.moldura, "the frame on X11 by default", "default-centre")
            caso.verifica(caixa_azul(weston.captura()) is None,
                          "the program started on X11 shows a page on Wayland too")

        app = no_wayland(tela.pasta, dict(tela.ambiente(), **sessao))
        try:
            mostra_dia(caso, weston)
            saida = tela.roda("xdotool", "search", "--pid", str(app.pid), aceita_falha=True)
            caso.verifica(not saida.split(), "with QT_QPA_PLATFORM=wayland the program made X "
                          "windows %s" % saida.split(), tela.captura(), "wayland-chosen")
            caso.verifica(app.poll() is None, "with QT_QPA_PLATFORM=wayland the program ended")
        finally:
            para(app)
