# SPDX-License-Identifier: MIT
"""The built mensagens under Wayland: weston, Qt's wayland platform.

A smoke case: the program starts on a date set by libfaketime and shows that day's page, as a
screenshot through weston's screenshooter shows. The headless backend has no input devices, so
menus are not driven there.

The About window's minimise runs weston nested in an Xvfb, on its X11 backend, which takes keys
and clicks from xdotool and draws into an X window that a screenshot of the X screen shows.

    wayland.py --programa build/mensagens --assets assets --falhas DIR [sobre_minimizada]
"""

import glob
import os
import re
import subprocess
import sys
import time

from PIL import Image, ImageChops

from caso import TOLERANCIA_PAGINA, argumentos, configura, diferentes, roda_na_pasta
from comum import Falha, espera, morre_com_o_pai, para
from paginas import AZUL_CLARO, pagina_esperada
from programa import CLIENTE_SOBRE, Programa, ambiente_qt
from tela import TELA, Tela

DIA = 15
DATA = "2027-03-%02d 10:00:00" % DIA


def captura(pasta, ambiente):
    """A screenshot of weston's output, or None."""
    for arquivo in glob.glob(os.path.join(pasta, "wayland-screenshot-*.png")):
        os.remove(arquivo)
    resultado = subprocess.run(["weston-screenshooter"], env=ambiente, cwd=pasta,
                               capture_output=True, timeout=20)
    arquivos = glob.glob(os.path.join(pasta, "wayland-screenshot-*.png"))
    if resultado.returncode != 0 or not arquivos:
        return None
    return Image.open(arquivos[0]).convert("RGB")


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


def pagina_de_hoje(caso, pasta, ambiente):
    """Waits until the screen shows page DIA's picture; a check that fails after 20 seconds."""
    ultimo = {}

    def confere():
        imagem = captura(pasta, ambiente)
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


class TelaWeston(Tela):
    """An Xvfb whose only client at start is weston on its X11 backend, in place of a window
    manager; the program then runs as weston's Wayland client."""

    def inicia_gerenciador(self):
        ambiente = self.ambiente(XDG_RUNTIME_DIR=self.pasta)
        with open(os.path.join(self.pasta, "weston.log"), "ab") as log:
            self.processos.append(subprocess.Popen(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=wayland-mensagens",
                 "--width=%d" % TELA[0], "--height=%d" % TELA[1], "--idle-time=0"],
                env=ambiente, stdout=log, stderr=log, preexec_fn=morre_com_o_pai))
        self.janela_weston = espera(self.procura_weston, 20)
        if not self.janela_weston:
            raise Falha("weston did not start")
        # No window manager gives it the keyboard: the keys typed go where the X focus is.
        self.roda("xdotool", "windowfocus", str(self.janela_weston))

    def procura_weston(self):
        arvore = self.roda("xwininfo", "-root", "-tree", aceita_falha=True)
        achada = re.search(r'(0x[0-9a-f]+) "Weston Compositor', arvore)
        return int(achada.group(1), 16) if achada else None

    def programa(self, data):
        ambiente = ambiente_qt(self.ambiente(), data, XDG_RUNTIME_DIR=self.pasta,
                               WAYLAND_DISPLAY="wayland-mensagens", QT_QPA_PLATFORM="wayland")
        ambiente.pop("DISPLAY")
        with open(os.path.join(self.pasta, "mensagens.log"), "ab") as log:
            processo = subprocess.Popen([Programa.executavel], env=ambiente, stdout=log,
                                        stderr=log, preexec_fn=morre_com_o_pai)
        self.processos.append(processo)
        return processo


# The About painting's top rows are a night sky: no other window shows such long runs of its dark
# blue.
def ceu(r, g, b):
    return r < 70 and g < 60 and 40 < b < 120 and b > r + 15


def sobre_na_tela(imagem):
    """The top-left corner of the About window's client area on the screen, or None."""
    largura, altura = imagem.size
    dados = imagem.load()
    linhas = []
    for y in range(0, altura, 2):
        corrida = [x for x in range(0, largura, 2) if ceu(*dados[x, y])]
        if len(corrida) > 150:
            linhas.append((y, corrida[0]))
    if not linhas:
        return None
    y = linhas[0][0]
    x = min(x for _, x in linhas[:6])
    # Back to the first row and column of the painting: up to the light title bar, left to the
    # light border.
    def escura(pixels):
        return sum(sum(p) for p in pixels) / (3 * len(pixels)) < 120

    while x > 0 and escura([dados[x - 1, f] for f in range(y, y + 20)]):
        x -= 1
    while y > 0 and escura([dados[c, y - 1] for c in range(x, x + 200)]):
        y -= 1
    return x, y


# Qt's own decoration (bradient, Qt 6.4): a 30 px title bar over a 3 px border, with minimise,
# maximise and close buttons of 18 px, 5 px apart, 8 px from the right edge.
def botao_minimizar(x, y):
    return x + CLIENTE_SOBRE[0] - 63, y - 15


def sobre_minimizada(caso, pasta, ciclos=3):
    """Minimised with the button Qt's decoration draws on it, the About window goes away and the
    frame takes input again: Alt+U, S shows the About window at once, for good. Weston has no way
    for a program to restore a minimised window, and none of its own to show one."""
    with TelaWeston(pasta) as tela:
        app = tela.programa(DATA)
        if not espera(lambda: caixa_azul(tela.captura()), 20, 0.5):
            raise Falha("under weston the frame never showed its page; screenshot: "
                            + caso.guarda(tela.captura(), "no-frame"))

        def abre(passo):
            tela.teclas("alt+u")
            time.sleep(0.5)
            tela.teclas("s")
            canto = espera(lambda: sobre_na_tela(tela.captura()), 10, 0.3)
            if not caso.verifica(canto, "%s: Alt+U, S showed no About window" % passo,
                                 tela.captura(), passo.replace(" ", "-") + "-no-about"):
                return None
            # Shown for good: it does not go away again.
            caso.verifica(not espera(lambda: sobre_na_tela(tela.captura()) is None, 1.5, 0.3),
                          "%s: the About window went away again" % passo, tela.captura(),
                          passo.replace(" ", "-") + "-flash")
            return sobre_na_tela(tela.captura())

        canto = abre("first Sobre")
        for ciclo in range(1, ciclos + 1):
            if not canto:
                return
            passo = "cycle %d" % ciclo
            tela.roda("xdotool", "mousemove", *map(str, botao_minimizar(*canto)), "click", "1")
            if not caso.verifica(espera(lambda: sobre_na_tela(tela.captura()) is None, 5, 0.3),
                                 "%s: the minimise button left the About window on the screen"
                                 % passo, tela.captura(), "cycle-%d-minimise" % ciclo):
                return
            caso.verifica(app.poll() is None, "%s: the minimise ended the program" % passo)
            # Weston 10 gives the keyboard to no window after a minimise and offers a program no
            # way to take it (it has no xdg-activation): the reader clicks the frame.
            caixa = caixa_azul(tela.captura())
            if not caso.verifica(caixa, "%s: the frame's page is not on the screen" % passo,
                                 tela.captura(), "cycle-%d-frame" % ciclo):
                return
            tela.roda("xdotool", "mousemove", str(caixa[0] + 10), str(caixa[1] + 10), "click", "1")
            canto = abre(passo + ", Sobre again")


def pagina_sem_entrada(caso, pasta):
    """Weston's headless backend, and the program on it showing page DIA, for good."""
    ambiente = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LD_PRELOAD", "FAKETIME")}
    ambiente.update(XDG_RUNTIME_DIR=pasta, WAYLAND_DISPLAY="wayland-mensagens")
    processos = []
    try:
        with open(os.path.join(pasta, "weston.log"), "wb") as log:
            # The pixman renderer draws the output, which the screenshooter then reads; --debug
            # lets the screenshooter in.
            processos.append(subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 "--socket=wayland-mensagens", "--width=%d" % TELA[0], "--height=%d" % TELA[1],
                 "--idle-time=0"], env=ambiente, stdout=log, stderr=log,
                preexec_fn=morre_com_o_pai))
        if not espera(lambda: os.path.exists(os.path.join(pasta, "wayland-mensagens")), 20):
            raise Falha("weston did not start")
        programa = ambiente_qt(ambiente, DATA, QT_QPA_PLATFORM="wayland")
        with open(os.path.join(pasta, "mensagens.log"), "wb") as log:
            app = subprocess.Popen([Programa.executavel], env=programa, stdout=log, stderr=log,
                                   preexec_fn=morre_com_o_pai)
        processos.append(app)
        pagina_de_hoje(caso, pasta, ambiente)
        caso.verifica(app.poll() is None, "under Wayland the program ended by itself")
    finally:
        for processo in reversed(processos):
            para(processo)


def main():
    parser = argumentos(__doc__.split("\n")[0])
    parser.add_argument("caso", nargs="?", choices=("pagina_de_hoje", "sobre_minimizada"),
                        default="pagina_de_hoje")
    args = parser.parse_args()
    configura(args)
    if args.caso == "sobre_minimizada":
        passou = roda_na_pasta("wayland-sobre_minimizada", sobre_minimizada)
    else:
        passou = roda_na_pasta("wayland", pagina_sem_entrada)
    return 0 if passou else 1


if __name__ == "__main__":
    sys.exit(main())
