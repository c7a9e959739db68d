# SPDX-License-Identifier: MIT
"""The program under test: what its design fixes (captions, sizes, the date the cases start on),
the environment a Qt program runs with here (its date set by libfaketime, none of the desktop's
Qt settings), and Programa, the program started in a Tela, natively or under Wine.
"""

import os
import subprocess
import time

from comum import Falha, espera, morre_com_o_pai, para
from wine import e_windows

TITULO = 'Mensagens do livro "Trevania"'
TITULO_SOBRE = "Mensagens"
CLIENTE = (625, 463)  # the frame's workspace below the menu bar
CLIENTE_SOBRE = (449, 285)
DIA_DE_HOJE = "2027-03-15 10:00:00"
LIBFAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
# Settings of the user's desktop that would change the program's size or look.
VARIAVEIS_QT = ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
                "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME")


def textos_do_sobre(assets):
    """The About window's texts in reading order, from the file the program builds in."""
    with open(os.path.join(assets, "about", "textos.txt"), encoding="utf-8") as f:
        return f.read().strip().split("\n")


def ambiente_qt(env, data=None, **extra):
    """env for a Qt program under test: without the desktop's Qt settings, in UTC, on the date
    data (by libfaketime) when given, and with extra over it all; a variable of extra given None
    is left out."""
    env = {k: v for k, v in env.items() if k not in VARIAVEIS_QT}
    env["TZ"] = "UTC"
    if data:
        env.update(LD_PRELOAD=LIBFAKETIME, FAKETIME="@" + data)
    env.update(extra)
    return {k: v for k, v in env.items() if v is not None}


class Programa:
    """The program under test, on one date, in one Tela."""

    # The program's file, from the driver's --programa.
    executavel = None

    def __init__(self, tela, data, argumentos=(), **ambiente):
        self.tela = tela
        env = ambiente_qt(tela.ambiente(), data,
                          **{"QT_QPA_PLATFORM": "xcb", "XDG_RUNTIME_DIR": tela.pasta, **ambiente})
        comando = [Programa.executavel, *argumentos]
        self.log = os.path.join(tela.pasta, "mensagens.log")
        with open(self.log, "ab") as log:
            if e_windows(Programa.executavel):
                # The Windows build has its one platform built in, and runs in the test's prefix.
                env.pop("QT_QPA_PLATFORM", None)
                tela.wine.prepara(tela.ambiente(), log)
                env = tela.wine.ambiente(env)
                comando = tela.wine.comando(*comando)
            self.processo = subprocess.Popen(comando, env=env, stdout=log, stderr=log,
                                             preexec_fn=morre_com_o_pai)
        self.inicio = time.monotonic()
        self.moldura = espera(self.primeira_janela, 20)
        if not self.moldura:
            estado = ("it ended with status %d" % self.processo.returncode
                      if not self.vivo() else "it runs, with windows %s on screen"
                      % sorted(self.visiveis()))
            raise Falha("the frame never appeared; %s; the window manager manages %s"
                        % (estado, self.tela.janelas_geridas()) + self.saida())
        # The menu bar's height, from the box's top border: its first all-dark row.
        self.barra = None

    def __enter__(self):
        return self

    def __exit__(self, *erro):
        para(self.processo)
        return False

    def saida(self):
        with open(self.log, errors="replace") as log:
            texto = log.read().strip()
        return "\nprogram output:\n" + texto if texto else ""

    def janelas(self):
        return [w for w in self.tela.janelas_geridas()
                if self.tela.propriedade(w, "_NET_WM_PID") == str(self.processo.pid)]

    def primeira_janela(self):
        janelas = self.janelas()
        return janelas[0] if janelas and self.tela.extensoes(janelas[0]) else None

    def visiveis(self):
        saida = self.tela.roda("xdotool", "search", "--onlyvisible", "--pid",
                               str(self.processo.pid), aceita_falha=True)
        return {int(w) for w in saida.split()}

    def menus_abertos(self):
        """The program's visible windows that the window manager does not manage: its popups."""
        return self.visiveis() - set(self.tela.janelas_geridas())

    def sobre(self):
        """The About window while it is open, else None."""
        for janela in self.janelas():
            if janela != self.moldura and janela in self.visiveis():
                return janela
        return None

    def vivo(self):
        return self.processo.poll() is None
