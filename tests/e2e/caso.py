# SPDX-License-Identifier: MIT
"""The case machinery: Caso, whose checks collect failures and keep screenshots, and its helpers
for what many cases look at (the page in the frame, centring, menus); picture comparison; the
register of cases with the platforms each runs under (@roda_sob); and the one runner that every
driver uses, which gives a case a folder and an X session of its own and keeps a failing case's
screenshots and logs under --falhas.
"""

import argparse
import os
import shutil
import tempfile
import traceback

from PIL import ImageChops

from compositores import COMPOSITORES
from comum import Falha, espera
from gerenciadores import GERENCIADORES
from paginas import borda, pagina_esperada
from programa import DIA_DE_HOJE, Programa
from tela import Tela

# How far an outer frame may sit from the centre of the screen, in pixels.
FOLGA_CENTRO = 3
# A pixel differs when one of its channels differs by more than this; a page matches when at
# most this share of its pixels differ. Any two pages differ in thousands of pixels.
TOLERANCIA_CANAL = 16
TOLERANCIA_PAGINA = 0.002
# The borders and the text drawn in black are darker than this on every channel.
ESCURO = 80


def diferentes(a, b, tolerancia=TOLERANCIA_CANAL):
    """How many pixels of two RGB images of the same size differ by more than tolerancia on some
    channel."""
    r, g, b_ = ImageChops.difference(a, b).split()
    maior = ImageChops.lighter(ImageChops.lighter(r, g), b_)
    return sum(maior.point(lambda v: 255 if v > tolerancia else 0).histogram()[255:])


class Caso:
    """One named behaviour; its checks collect failures and it fails when any of them did."""

    # The assets folder and the folder that keeps failures, from the driver's options.
    assets = None
    falhas = None

    def __init__(self, nome):
        self.nome = nome
        self.erros = []

    def verifica(self, condicao, mensagem, captura=None, passo=""):
        if condicao:
            return True
        if captura is not None:
            mensagem += "; screenshot: " + self.guarda(captura, passo)
        self.erros.append(mensagem)
        print("FAIL: " + mensagem, flush=True)
        return False

    def guarda(self, imagem, passo):
        os.makedirs(Caso.falhas, exist_ok=True)
        nome = "%s%s.png" % (self.nome, "-" + passo if passo else "")
        caminho = os.path.join(Caso.falhas, nome.replace(" ", "_"))
        imagem.save(caminho)
        return caminho

    # -- the page in the frame --

    def mede_barra(self, app):
        """Finds the box's top border below the menu bar, on a page with a 1 px black border: the
        first all-dark row between a lit row and one that is not all dark."""
        tela = app.tela
        ultima = {}

        def procura():
            x, y, w, h = tela.geometria(app.moldura)
            imagem = ultima["imagem"] = tela.captura().crop((x, y, x + w, y + h)).convert("L")
            maximos = [imagem.crop((0, linha, w, linha + 1)).getextrema()[1] for linha in range(h)]
            for linha in range(1, h - 1):
                if maximos[linha] < ESCURO and maximos[linha - 1] > 150 and \
                        maximos[linha + 1] >= ESCURO:
                    return linha
            return None

        linha = espera(procura, 15, 0.2)
        if not linha:
            raise Falha("no black border of a page box in the frame; screenshot: "
                        + self.guarda(ultima["imagem"], "no-box"))
        app.barra = linha
        return linha

    def caixa(self, app):
        """The page box on the screen: (x, y, width, height)."""
        x, y, w, h = app.tela.geometria(app.moldura)
        return x, y + app.barra, w, h - app.barra

    def compara_pagina(self, app, numero):
        """How many pixels inside the page box differ from page numero, out of how many; how many
        pixels of a 1 px border, which runs round the edges of the workspace, are not black; and
        the screenshot."""
        x, y, w, h = self.caixa(app)
        b = borda(numero)
        tamanho = (w - 2 * b, h - 2 * b)
        imagem = app.tela.captura()
        dentro = imagem.crop((x + b, y + b, x + b + tamanho[0], y + b + tamanho[1]))
        erros = diferentes(dentro, pagina_esperada(Caso.assets, numero, tamanho))
        claros = 0
        if b == 1:
            cinza = imagem.crop((x, y, x + w, y + h)).convert("L")
            for faixa in [(0, 0, w, 1), (0, h - 1, w, h), (0, 0, 1, h), (w - 1, 0, w, h)]:
                claros += sum(cinza.crop(faixa).point(
                    lambda v: 255 if v >= ESCURO else 0).histogram()[255:])
        return erros, tamanho[0] * tamanho[1], claros, imagem

    def mostra_pagina(self, app, numero, passo, limite=15):
        """Waits until the frame shows page numero; a check that fails after limite seconds."""
        ultimo = {}

        def confere():
            ultimo["v"] = self.compara_pagina(app, numero)
            erros, total, claros, _ = ultimo["v"]
            return erros <= total * TOLERANCIA_PAGINA and claros == 0

        if espera(confere, limite, 0.2):
            return True
        erros, total, claros, imagem = ultimo["v"]
        return self.verifica(False, "%s: the page box does not show page %d (%d of %d pixels "
                             "differ inside, %d border pixels are not black)"
                             % (passo, numero, erros, total, claros), imagem, passo)

    def escolhe_item(self, app, numero):
        """Geral, then item numero with the arrow keys."""
        app.tela.ativa(app.moldura)
        app.tela.teclas("alt+g")
        if not espera(app.menus_abertos, 5):
            raise Falha("Alt+G opened no menu; screenshot: "
                        + self.guarda(app.tela.captura(), "no-menu"))
        app.tela.teclas(*(["Down"] * (numero - 1) + ["Return"]))
        espera(lambda: not app.menus_abertos(), 5)

    def nada_muda(self, app, janela, passo, acao, limite=1.5):
        """Does acao and checks for limite seconds that the window's inside stays as it was."""
        x, y, w, h = app.tela.geometria(janela)
        antes = app.tela.captura().crop((x, y, x + w, y + h))
        acao()
        mudou = espera(lambda: diferentes(antes, app.tela.captura().crop((x, y, x + w, y + h)),
                                          0) > 0, limite, 0.25)
        return self.verifica(not mudou, "%s: the window changed" % passo,
                             app.tela.captura(), passo)

    def centrada(self, tela, janela, o_que, passo, limite=5):
        """Waits until the window's outer frame is centred on the work area, the screen less any
        panels; a check that fails after limite seconds."""
        def medida():
            ax, ay, aw, ah = tela.area_de_trabalho()
            x, y, w, h = tela.externa(janela)
            return x, y, w, h, x - ax - (aw - w) / 2, y - ay - (ah - h) / 2

        if espera(lambda: max(map(abs, medida()[4:])) <= FOLGA_CENTRO, limite, 0.2):
            return True
        x, y, w, h, dx, dy = medida()
        return self.verifica(
            False,
            "%s: the outer frame %dx%d+%d+%d is %+.1f px right of and %+.1f px below the centre "
            "of the work area %dx%d+%d+%d (frame extents left, right, top, bottom: %s)"
            % (o_que, w, h, x, y, dx, dy, *tela.area_de_trabalho()[2:],
               *tela.area_de_trabalho()[:2], tela.extensoes(janela)),
            tela.captura(), passo)

    def inicia(self, tela, data=DIA_DE_HOJE, argumentos=(), **ambiente):
        app = Programa(tela, data, argumentos, **ambiente)
        self.mede_barra(app)
        return app


# The register of cases: name -> (function, platforms). A platform is a window manager of
# gerenciadores.py, a nested Wayland compositor of compositores.py, or "windows": the Windows
# build under Wine, with openbox.
CASOS = {}


def roda_sob(*plataformas):
    """Registers the case it decorates, under its function's name, to run on each of
    plataformas."""
    for plataforma in plataformas:
        if plataforma != "windows" and plataforma not in GERENCIADORES and \
                plataforma not in COMPOSITORES:
            raise ValueError("unknown platform %s" % plataforma)

    def registra(funcao):
        CASOS[funcao.__name__] = (funcao, plataformas)
        return funcao
    return registra


def argumentos(descricao, programa=True):
    """The options every driver takes: --programa (unless programa is False), --assets and
    --falhas."""
    parser = argparse.ArgumentParser(description=descricao)
    if programa:
        parser.add_argument("--programa", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--falhas", required=True)
    return parser


def configura(args):
    """Takes the common options of a parsed command line."""
    if getattr(args, "programa", None):
        Programa.executavel = os.path.abspath(args.programa)
    Caso.assets = os.path.abspath(args.assets)
    Caso.falhas = os.path.abspath(args.falhas)


def roda_na_pasta(nome, corpo):
    """Runs the case nome, corpo(caso, pasta), with a fresh folder for its logs and sockets. A
    failing case keeps its screenshots, and the logs (*.log) of that folder, under --falhas,
    named after it; what an earlier run kept there goes first. True when it passed."""
    caso = Caso(nome)
    if os.path.isdir(Caso.falhas):
        for arquivo in os.listdir(Caso.falhas):
            if arquivo.startswith(caso.nome + "-") or arquivo == caso.nome + ".png":
                os.remove(os.path.join(Caso.falhas, arquivo))
    pasta = tempfile.mkdtemp(prefix="mensagens-e2e-")
    try:
        corpo(caso, pasta)
    except Falha as falha:
        caso.erros.append(str(falha))
        print("FAIL: %s" % falha, flush=True)
    except Exception:
        caso.erros.append("error")
        traceback.print_exc()
    finally:
        if caso.erros:
            for log in sorted(os.listdir(pasta)):
                if log.endswith(".log"):
                    os.makedirs(Caso.falhas, exist_ok=True)
                    destino = os.path.join(Caso.falhas, "%s-%s" % (caso.nome, log))
                    shutil.copyfile(os.path.join(pasta, log), destino)
                    print("log: " + destino, flush=True)
        shutil.rmtree(pasta, ignore_errors=True)
    print("%s: %s" % ("FAIL" if caso.erros else "PASS", caso.nome), flush=True)
    return not caso.erros


def roda(nome, corpo, plataforma="openbox"):
    """Runs the case nome, corpo(caso, tela), in an X session of its own under plataforma, a
    window manager or a nested compositor, as roda_na_pasta does."""
    def na_tela(caso, pasta):
        sessao = COMPOSITORES[plataforma](pasta) if plataforma in COMPOSITORES else \
            Tela(pasta, plataforma)
        with sessao as tela:
            corpo(caso, tela)
    return roda_na_pasta(nome, na_tela)
