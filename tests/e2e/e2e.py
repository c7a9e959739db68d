# SPDX-License-Identifier: MIT
"""Drives the built mensagens under a real X server, as a person does.

Each case starts its own Xvfb (on a display number the server picks itself) and a window manager
(openbox, or the one --gerenciador names), starts the program with its date set by libfaketime,
types through xdotool, reads windows through xprop and xwininfo, and compares screenshots with
the committed pictures.

    e2e.py --programa build/mensagens --assets assets --falhas DIR [--gerenciador xfwm4] [case ...]

With no case named, it runs them all. A failing check keeps its screenshot under --falhas, and
a failing case the logs of its X server, openbox and program.
"""

import argparse
import ctypes
import io
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

from PIL import Image, ImageChops

from wine import PrefixoWine, e_windows

TELA = (1280, 1024)
AZUL_CLARO = (128, 128, 255)
CLIENTE = (625, 463)  # the frame's workspace below the menu bar
CLIENTE_SOBRE = (449, 285)
TITULO = 'Mensagens do livro "Trevania"'
TITULO_SOBRE = "Mensagens"
LIBFAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
DIA_DE_HOJE = "2027-03-15 10:00:00"
# Settings of the user's desktop that would change the program's size or look.
VARIAVEIS_QT = ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_FONT_DPI",
                "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME")

# How far an outer frame may sit from the centre of the screen, in pixels.
FOLGA_CENTRO = 3
# A pixel differs when one of its channels differs by more than this; a page matches when at
# most this share of its pixels differ. Any two pages differ in thousands of pixels.
TOLERANCIA_CANAL = 16
TOLERANCIA_PAGINA = 0.002
# The borders and the text drawn in black are darker than this on every channel.
ESCURO = 80

# Boxes of the About window's labels in its client area: x, y, width, height.
ROTULOS_SOBRE = {
    "Label1": (136, 24, 153, 33),
    "Label2(0)": (32, 56, 97, 17),
    "Label2(1)": (32, 72, 185, 17),
    "Label3(0)": (296, 96, 137, 17),
    "Label3(1)": (208, 112, 225, 17),
    "Label3(2)": (32, 152, 401, 57),
    "Label4": (32, 208, 401, 65),
}


class Falha(Exception):
    pass


def morre_com_o_pai():
    # A driver killed by CTest's timeout must not leave its X server or program behind.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def espera(condicao, limite, intervalo=0.1):
    """Polls condicao until it returns something true or limite seconds pass; returns the last
    value."""
    fim = time.monotonic() + limite
    while True:
        valor = condicao()
        if valor or time.monotonic() >= fim:
            return valor
        time.sleep(intervalo)


def diferentes(a, b, tolerancia=TOLERANCIA_CANAL):
    """How many pixels of two RGB images of the same size differ by more than tolerancia on some
    channel."""
    r, g, b_ = ImageChops.difference(a, b).split()
    maior = ImageChops.lighter(ImageChops.lighter(r, g), b_)
    return sum(maior.point(lambda v: 255 if v > tolerancia else 0).histogram()[255:])


def pagina_esperada(assets, numero, tamanho, sufixo=""):
    """The inside of page numero's box of the given size: its picture at the inside corner,
    composited on the light blue, and clipped where the box is smaller. With sufixo "@2x", the
    picture drawn at twice the pixels."""
    caminho = os.path.join(assets, "pages", "dia%02d%s.gif" % (numero, sufixo))
    if not os.path.exists(caminho):
        raise Falha("no picture %s to compare page %d with" % (caminho, numero))
    figura = Image.open(caminho).convert("RGBA")
    fundo = Image.new("RGB", tamanho, AZUL_CLARO)
    fundo.paste(figura, (0, 0), figura)
    return fundo


def borda(numero):
    return 2 if numero == 12 else 1


# The window managers the cases run under: how each starts, and whether it takes away the buttons
# that a window's Motif hints leave out. openbox and KWin keep minimise and maximise on every
# resizable window, whatever the hints say.
GERENCIADORES = {
    # An empty configuration home: openbox runs with Debian's own rc.xml.
    "openbox": {"comando": ["openbox", "--sm-disable"], "honra_motif": False, "barramento": False},
    # xfwm4 reads its settings through xfconf, on the session bus; without one it never manages
    # a window. It gets a bus of the test's own, not one that dbus-launch would leave behind.
    "xfwm4": {"comando": ["xfwm4", "--compositor=off", "--sm-client-disable"],
              "honra_motif": True, "barramento": True},
}


class Tela:
    """An Xvfb with a window manager, stopped again on leaving, also after a failure."""

    def __init__(self, pasta, gerenciador="openbox"):
        self.pasta = pasta
        self.processos = []
        self.display = None
        self.gerenciador = gerenciador
        self.honra_motif = GERENCIADORES[gerenciador]["honra_motif"]
        self.wine = PrefixoWine(pasta)

    def __enter__(self):
        try:
            return self.inicia()
        except BaseException:
            self.__exit__()
            raise

    def inicia(self):
        leitura, escrita = os.pipe()
        with open(os.path.join(self.pasta, "xvfb.log"), "wb") as log:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(escrita), "-screen", "0", "%dx%dx24" % TELA,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(escrita,), stdout=log, stderr=log, preexec_fn=morre_com_o_pai)
        self.processos.append(xvfb)
        os.close(escrita)
        numero = b""
        fim = time.monotonic() + 20
        while not numero.endswith(b"\n"):
            if not select.select([leitura], [], [], max(0.0, fim - time.monotonic()))[0]:
                break
            parte = os.read(leitura, 16)
            if not parte:
                break
            numero += parte
        os.close(leitura)
        if not numero.strip().isdigit():
            raise Falha("Xvfb did not start")
        self.display = ":" + numero.strip().decode()

        # A window manager announces itself before it listens for events, and once in a while
        # openbox never gets there, so that a window mapped next is never managed. Only a window
        # manager that answers a request is used.
        for _ in range(3):
            if self.inicia_gerenciador():
                return self
        raise Falha("%s does not answer" % self.gerenciador)

    def inicia_barramento(self):
        """A session bus for the window manager, stopped with the rest; its address."""
        soquete = os.path.join(self.pasta, "barramento")
        if os.path.exists(soquete):
            return "unix:path=" + soquete
        with open(os.path.join(self.pasta, "dbus.log"), "ab") as log:
            self.processos.append(subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + soquete],
                stdout=log, stderr=log, preexec_fn=morre_com_o_pai))
        if not espera(lambda: os.path.exists(soquete), 10):
            raise Falha("the session bus did not start")
        return "unix:path=" + soquete

    def inicia_gerenciador(self):
        config = os.path.join(self.pasta, "config")
        os.makedirs(config, exist_ok=True)
        extra = {"XDG_CONFIG_HOME": config}
        if GERENCIADORES[self.gerenciador]["barramento"]:
            extra["DBUS_SESSION_BUS_ADDRESS"] = self.inicia_barramento()
        with open(os.path.join(self.pasta, self.gerenciador + ".log"), "ab") as log:
            gerenciador = subprocess.Popen(
                GERENCIADORES[self.gerenciador]["comando"],
                env=self.ambiente(**extra), stdout=log, stderr=log,
                preexec_fn=morre_com_o_pai)
        self.processos.append(gerenciador)
        # It sets up its desktops before it listens for events; then it must add one when asked.
        if espera(lambda: self.gerenciador_pronto() and self.desktops() > 0, 10):
            desktops = self.desktops() + 1
            self.roda("wmctrl", "-n", str(desktops))
            if espera(lambda: self.desktops() == desktops, 5):
                return True
        para(self.processos.pop())
        print("%s did not answer; starting it again" % self.gerenciador, flush=True)
        return False

    def __exit__(self, *erro):
        if self.display:
            self.wine.encerra(self.ambiente())
        for processo in reversed(self.processos):
            para(processo)
        return False

    def ambiente(self, **extra):
        """The environment of the tools: the display, and never the fake clock."""
        env = {k: v for k, v in os.environ.items()
               if k not in ("LD_PRELOAD", "FAKETIME", "WAYLAND_DISPLAY", "XAUTHORITY")}
        env["DISPLAY"] = self.display
        env.update(extra)
        return env

    def roda(self, *comando, aceita_falha=False):
        resultado = subprocess.run(comando, env=self.ambiente(), capture_output=True,
                                   timeout=20)
        if resultado.returncode != 0 and not aceita_falha:
            raise Falha("%s failed: %s" % (" ".join(comando),
                                           resultado.stderr.decode(errors="replace").strip()))
        return resultado.stdout.decode(errors="replace")

    def gerenciador_pronto(self):
        saida = self.roda("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", aceita_falha=True)
        return "window id" in saida

    def desktops(self):
        valor = self.roda("xprop", "-root", "-notype", "_NET_NUMBER_OF_DESKTOPS",
                          aceita_falha=True).partition("=")[2].strip()
        return int(valor) if valor.isdigit() else 0

    def janelas_geridas(self):
        saida = self.roda("xprop", "-root", "_NET_CLIENT_LIST", aceita_falha=True)
        if "#" not in saida:
            return []
        return [int(w.strip(), 16) for w in saida.split("#", 1)[1].split(",") if w.strip()]

    def propriedade(self, janela, nome):
        """The value of a property as xprop prints it, or None when the window lacks it."""
        saida = self.roda("xprop", "-notype", "-id", str(janela), nome, aceita_falha=True)
        if "=" not in saida:
            return None
        return saida.split("=", 1)[1].strip()

    def atomos(self, janela, nome):
        """The atoms of a list property, such as _NET_WM_STATE, without their common prefix."""
        valor = self.propriedade(janela, nome) or ""
        return {a.strip().replace("_NET_WM_ACTION_", "").replace("_NET_WM_STATE_", "")
                for a in valor.split(",") if a.strip()}

    def transitoria_de(self, janela):
        """The window that a window's WM_TRANSIENT_FOR names, or None."""
        saida = self.roda("xprop", "-id", str(janela), "WM_TRANSIENT_FOR", aceita_falha=True)
        return int(saida.split("#", 1)[1].strip(), 16) if "#" in saida else None

    def texto(self, janela, nome):
        valor = self.propriedade(janela, nome)
        if valor is None or len(valor) < 2 or valor[0] != '"':
            return None
        return valor[1:-1].replace('\\"', '"').replace("\\\\", "\\")

    def geometria(self, janela):
        """(x, y, width, height) of a window's inside, on the screen."""
        campos = {}
        for linha in self.roda("xwininfo", "-id", str(janela)).splitlines():
            if ":" in linha:
                chave, valor = linha.split(":", 1)
                campos[chave.strip()] = valor.strip()
        return (int(campos["Absolute upper-left X"]), int(campos["Absolute upper-left Y"]),
                int(campos["Width"]), int(campos["Height"]))

    def extensoes(self, janela):
        """The window manager's frame around a window: (left, right, top, bottom)."""
        valor = self.propriedade(janela, "_NET_FRAME_EXTENTS")
        if not valor:
            return None
        return tuple(int(v) for v in valor.split(","))

    def area_de_trabalho(self):
        """(x, y, width, height) of the work area, the screen less what panels reserve, as the
        window manager gives it for the first desktop; the whole screen when it gives none."""
        valor = self.roda("xprop", "-root", "-notype", "_NET_WORKAREA",
                          aceita_falha=True).partition("=")[2]
        numeros = [int(v) for v in valor.split(",") if v.strip().isdigit()]
        return tuple(numeros[:4]) if len(numeros) >= 4 else (0, 0, *TELA)

    def externa(self, janela):
        """(x, y, width, height) of a window with its window manager's frame."""
        x, y, w, h = self.geometria(janela)
        esq, dir_, topo, baixo = espera(lambda: self.extensoes(janela), 5) or (0, 0, 0, 0)
        return x - esq, y - topo, w + esq + dir_, h + topo + baixo

    def captura(self):
        dados = subprocess.run(["import", "-window", "root", "png:-"], env=self.ambiente(),
                               capture_output=True, timeout=20, check=True).stdout
        return Image.open(io.BytesIO(dados)).convert("RGB")

    def teclas(self, *teclas):
        self.roda("xdotool", "key", "--delay", "60", *teclas)

    def ativa(self, janela):
        self.roda("xdotool", "windowactivate", "--sync", str(janela))

    def com_foco(self):
        """The window that has the X input focus, as xdotool finds it, or None."""
        saida = self.roda("xdotool", "getwindowfocus", aceita_falha=True).strip()
        return int(saida) if saida.isdigit() else None

    def ativa_agora(self):
        """The window that the window manager names active, or None."""
        valor = self.roda("xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW",
                          aceita_falha=True).partition("#")[2].split(",")[0].strip()
        return int(valor, 16) if valor.startswith("0x") and int(valor, 16) else None

    def minimizada(self, janela):
        """Whether a window is minimised: iconic by its WM_STATE."""
        return "Iconic" in self.roda("xprop", "-id", str(janela), "WM_STATE", aceita_falha=True)

    def fecha_pelo_gerenciador(self, janela):
        # The window manager answers the EWMH close request with WM_DELETE_WINDOW, as its close
        # button does.
        self.roda("wmctrl", "-i", "-c", "0x%x" % janela)


def para(processo):
    if processo.poll() is None:
        processo.terminate()
        try:
            processo.wait(5)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait(5)


class Paineis:
    """Docks along the left and top edges of the screen that reserve them through
    _NET_WM_STRUT_PARTIAL, as a desktop's panels do, until leaving. Made through Xlib itself: no
    tool at hand makes a window of a given type with given properties before it is mapped."""

    def __init__(self, tela, esquerda, topo):
        self.tela = tela
        self.esquerda = esquerda
        self.topo = topo
        self.x11 = None
        self.display = None

    def __enter__(self):
        x11 = self.x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XCreateSimpleWindow.restype = ctypes.c_ulong
        x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                            ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                        ctypes.c_void_p, ctypes.c_int]
        x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x11.XOpenDisplay(self.tela.display.encode())
        if not self.display:
            raise Falha("no connection to the X server for the panels")
        largura, altura = TELA
        # Each strut: left, right, top, bottom, then the start and end of each along its edge.
        self.painel((0, 0, self.esquerda, altura),
                    (self.esquerda, 0, 0, 0, 0, altura - 1, 0, 0, 0, 0, 0, 0))
        self.painel((0, 0, largura, self.topo),
                    (0, 0, self.topo, 0, 0, 0, 0, 0, 0, largura - 1, 0, 0))
        x11.XSync(self.display, 0)
        esperada = (self.esquerda, self.topo, largura - self.esquerda, altura - self.topo)
        if not espera(lambda: self.tela.area_de_trabalho() == esperada, 10):
            self.__exit__()
            raise Falha("the window manager gives the work area %s beside the panels, not %s"
                        % (self.tela.area_de_trabalho(), esperada))
        return self

    def painel(self, caixa, strut):
        x11 = self.x11

        def atomo(nome):
            return x11.XInternAtom(self.display, nome, 0)

        janela = x11.XCreateSimpleWindow(self.display, x11.XDefaultRootWindow(self.display),
                                         *caixa, 0, 0, 0x808080)

        def propriedade(nome, tipo, valores):
            dados = (ctypes.c_ulong * len(valores))(*valores)
            x11.XChangeProperty(self.display, janela, atomo(nome), tipo, 32, 0, dados,
                                len(valores))

        xa_atom, xa_cardinal, xa_wm_size_hints = 4, 6, 41
        # USPosition and USSize, else the window manager places a dock where it likes.
        propriedade(b"WM_NORMAL_HINTS", xa_wm_size_hints, [1 | 2, *caixa] + [0] * 13)
        propriedade(b"_NET_WM_WINDOW_TYPE", xa_atom, [atomo(b"_NET_WM_WINDOW_TYPE_DOCK")])
        propriedade(b"_NET_WM_DESKTOP", xa_cardinal, [0xFFFFFFFF])  # on every desktop
        propriedade(b"_NET_WM_STRUT_PARTIAL", xa_cardinal, strut)
        propriedade(b"_NET_WM_STRUT", xa_cardinal, strut[:4])
        x11.XMapWindow(self.display, janela)

    def __exit__(self, *erro):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None
        return False


class Programa:
    """The program under test, on one date, in one Tela."""

    def __init__(self, tela, data, argumentos=(), **ambiente):
        self.tela = tela
        env = tela.ambiente(
            QT_QPA_PLATFORM="xcb", TZ="UTC", LD_PRELOAD=LIBFAKETIME, FAKETIME="@" + data,
            XDG_RUNTIME_DIR=tela.pasta)
        for variavel in VARIAVEIS_QT:
            env.pop(variavel, None)
        env.update(ambiente)
        comando = [Caso.programa, *argumentos]
        self.log = os.path.join(tela.pasta, "mensagens.log")
        with open(self.log, "ab") as log:
            if e_windows(Caso.programa):
                # The Windows build has its one platform built in, and runs in the test's prefix.
                env.pop("QT_QPA_PLATFORM")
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


class Caso:
    """One named behaviour; its checks collect failures and it fails when any of them did."""

    programa = None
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


# -- the cases --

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


def moldura_centrada(caso, tela):
    with caso.inicia(tela) as app:
        caso.centrada(tela, app.moldura, "frame", "centre")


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


def abre_sobre(caso, app):
    app.tela.ativa(app.moldura)
    app.tela.teclas("alt+u")
    if not espera(app.menus_abertos, 5):
        raise Falha("Alt+U opened no menu; screenshot: "
                    + caso.guarda(app.tela.captura(), "no-menu"))
    app.tela.teclas("s")
    janela = espera(lambda: app.sobre() if app.sobre() and app.tela.extensoes(app.sobre())
                    else None, 10)
    if not janela:
        raise Falha("Alt+U, S opened no About window; screenshot: "
                    + caso.guarda(app.tela.captura(), "no-about"))
    return janela


def fecha_sobre(caso, app, janela):
    app.tela.fecha_pelo_gerenciador(janela)
    return caso.verifica(espera(lambda: app.sobre() is None, 5),
                         "the window manager's close left the About window open",
                         app.tela.captura(), "about-close")


def sobre(caso, tela):
    pintura = Image.open(os.path.join(Caso.assets, "about", "sobre.jpg")).convert("RGB")
    with caso.inicia(tela) as app:
        caso.mostra_pagina(app, 15, "start")
        janela = abre_sobre(caso, app)
        caso.verifica(tela.texto(janela, "_NET_WM_NAME") == TITULO_SOBRE,
                      "About caption is %r" % tela.texto(janela, "_NET_WM_NAME"))
        x, y, w, h = tela.geometria(janela)
        caso.verifica((w, h) == CLIENTE_SOBRE, "About client area is %dx%d, not %dx%d"
                      % (w, h, *CLIENTE_SOBRE))

        # The painting at the top-left, where no label covers it; it is 3 px narrower than the
        # client area.
        largura, altura = min(pintura.width, CLIENTE_SOBRE[0]), CLIENTE_SOBRE[1]
        faixas = {
            "top": (0, 0, largura, 24),
            "left": (0, 0, 32, altura),
            "right": (434, 0, largura, altura),
            "bottom": (0, 274, largura, altura),
        }

        def pintura_confere():
            imagem = tela.captura()
            ruins = []
            for nome, (x0, y0, x1, y1) in faixas.items():
                tela_faixa = imagem.crop((x + x0, y + y0, x + x1, y + y1))
                erros = diferentes(tela_faixa, pintura.crop((x0, y0, x1, y1)), 24)
                if erros > (x1 - x0) * (y1 - y0) * 0.01:
                    ruins.append("%s strip: %d pixels differ" % (nome, erros))
            return ruins, imagem

        ruins = espera(lambda: not pintura_confere()[0], 10, 0.2)
        if not ruins:
            ruins, imagem = pintura_confere()
            caso.verifica(False, "the About painting is not at the top-left of its client area: "
                          + "; ".join(ruins), imagem, "painting")

        # Neither Escape nor Enter closes it.
        tela.ativa(janela)
        for tecla in ("Escape", "Return", "KP_Enter"):
            tela.teclas(tecla)
            caso.verifica(not espera(lambda: app.sobre() != janela, 1),
                          "%s closed the About window" % tecla, tela.captura(), tecla)
            if app.sobre() != janela:
                janela = abre_sobre(caso, app)
                tela.ativa(janela)

        # Modal: the frame neither opens its menu nor closes while the About window is open.
        tela.roda("xdotool", "windowactivate", str(app.moldura), aceita_falha=True)
        tela.roda("xdotool", "windowfocus", str(app.moldura), aceita_falha=True)
        tela.teclas("alt+g")
        caso.verifica(not espera(app.menus_abertos, 1.5),
                      "Alt+G on the frame opened its menu while About was open",
                      tela.captura(), "menu-blocked")
        caso.verifica(app.sobre() == janela, "Alt+G on the frame closed the About window")
        tela.fecha_pelo_gerenciador(app.moldura)
        caso.verifica(not espera(lambda: not app.vivo(), 1.5),
                      "closing the frame while About was open ended the program")
        caso.verifica(app.sobre() == janela and app.moldura in app.visiveis(),
                      "closing the frame while About was open closed a window",
                      tela.captura(), "frame-blocked")

        fecha_sobre(caso, app, janela)
        caso.verifica(app.vivo(), "closing the About window ended the program")
        caso.mostra_pagina(app, 15, "after About")


def sobre_centrada(caso, tela):
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        caso.centrada(tela, janela, "About", "centre")

        tela.roda("xdotool", "windowmove", str(janela), "40", "50")
        tela.roda("xdotool", "windowsize", str(janela), "600", "400")
        if not espera(lambda: tela.geometria(janela) == (40, 50, 600, 400), 10):
            raise Falha("the window manager did not move and resize the About window to "
                        "600x400+40+50 (it is %dx%d+%d+%d)" % (*tela.geometria(janela)[2:],
                                                              *tela.geometria(janela)[:2]))
        fecha_sobre(caso, app, janela)

        janela = abre_sobre(caso, app)
        w, h = tela.geometria(janela)[2:]
        caso.verifica((w, h) == CLIENTE_SOBRE, "About reopened with a %dx%d client area, not "
                      "%dx%d" % (w, h, *CLIENTE_SOBRE), tela.captura(), "size")
        caso.centrada(tela, janela, "About reopened", "centre-again")


def area_de_trabalho(caso, tela):
    # Panels 200 px wide on the left and 96 px high on top: centred on the whole screen, a
    # window would sit 100 px right of and 48 px below the centre of what is left.
    with Paineis(tela, esquerda=200, topo=96):
        with caso.inicia(tela) as app:
            caso.centrada(tela, app.moldura, "frame beside panels", "centre")
            janela = abre_sobre(caso, app)
            caso.centrada(tela, janela, "About beside panels", "about-centre")


def sobre_cores(caso, tela):
    pintura = Image.open(os.path.join(Caso.assets, "about", "sobre.jpg")).convert("RGB")
    # Pixels of each label's colour that the painting has nowhere in that label's box.
    cores = {
        "Label1": ("white", lambda r, g, b: min(r, g, b) >= 225),
        # The highlighted-text colour, white in the style the program runs with here.
        "Label2(0)": ("white", lambda r, g, b: min(r, g, b) >= 225),
        "Label2(1)": ("white", lambda r, g, b: min(r, g, b) >= 225),
        "Label3(2)": ("purple", lambda r, g, b: 96 <= r <= 160 and g <= 48 and 96 <= b <= 160),
        "Label4": ("blue", lambda r, g, b: b >= 200 and r <= 64 and g <= 64),
    }
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        x, y = tela.geometria(janela)[:2]

        def conta():
            imagem = tela.captura()
            contagem = {}
            for rotulo, (_, cor) in cores.items():
                bx, by, bw, bh = ROTULOS_SOBRE[rotulo]
                na_tela = imagem.crop((x + bx, y + by, x + bx + bw, y + by + bh)).getdata()
                no_fundo = pintura.crop((bx, by, bx + bw, by + bh)).getdata()
                contagem[rotulo] = sum(1 for p, q in zip(na_tela, no_fundo)
                                       if cor(*p) and not cor(*q))
            return contagem, imagem

        contagem, imagem = espera(lambda: min(conta()[0].values()) >= 20 and conta(), 5) or conta()
        for rotulo, (nome, _) in cores.items():
            caso.verifica(contagem[rotulo] >= 20, "%s's text is not drawn in %s (%d such pixels in "
                          "its box)" % (rotulo, nome, contagem[rotulo]), imagem, rotulo)


def sobre_botoes(caso, tela):
    """The About window belongs to the frame, is modal, and asks for no minimise or maximise
    button; a window manager that honours the request offers neither."""
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        caso.verifica(tela.transitoria_de(janela) == app.moldura,
                      "the About window is transient for %s, not for the frame 0x%x"
                      % (tela.transitoria_de(janela), app.moldura))
        estado = tela.atomos(janela, "_NET_WM_STATE")
        caso.verifica("MODAL" in estado, "the About window's state is %s, not modal"
                      % sorted(estado))
        # Motif hints: flags, functions, decorations. Functions: 2 resize, 4 move, 8 minimise,
        # 16 maximise, 32 close; decorations: 32 minimise, 64 maximise.
        motif = [int(v, 16) for v in (tela.propriedade(janela, "_MOTIF_WM_HINTS") or "").split(",")
                 if v.strip()]
        caso.verifica(len(motif) >= 3 and motif[0] & 3 == 3 and motif[1] == 2 | 4 | 32
                      and not motif[2] & (32 | 64),
                      "the About window's Motif hints are %s, not move, resize and close with no "
                      "minimise or maximise button" % motif)
        acoes = tela.atomos(janela, "_NET_WM_ALLOWED_ACTIONS")
        for acao in ("CLOSE", "MOVE", "RESIZE"):
            caso.verifica(acao in acoes, "%s does not let the About window %s (it allows %s)"
                          % (tela.gerenciador, acao.lower(), sorted(acoes)))
        if tela.honra_motif:
            for acao in ("MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
                caso.verifica(acao not in acoes, "%s lets the About window %s (it allows %s)"
                              % (tela.gerenciador, acao.lower(), sorted(acoes)),
                              tela.captura(), acao)
        fecha_sobre(caso, app, janela)


def sobre_reaberta(caso, tela):
    """Maximised or full-screen through the window manager, closed and opened again, the About
    window is back at its design: its client size, centred, in the normal state."""
    with caso.inicia(tela) as app:
        for nome, estados in (("maximised", ("MAXIMIZED_VERT", "MAXIMIZED_HORZ")),
                              ("full-screen", ("FULLSCREEN",))):
            janela = abre_sobre(caso, app)
            acoes = tela.atomos(janela, "_NET_WM_ALLOWED_ACTIONS")
            permitido = all(e.replace("MAXIMIZED", "MAXIMIZE") in acoes for e in estados)
            tela.roda("wmctrl", "-i", "-r", "0x%x" % janela, "-b",
                      "add," + ",".join(e.lower() for e in estados))
            maior = lambda: tela.geometria(janela)[2] > CLIENTE_SOBRE[0] + 100  # noqa: E731
            if permitido:
                # xfwm4 lists full-screen among a dialog's actions but keeps the window as it is.
                if not espera(maior, 10) and not tela.honra_motif:
                    raise Falha("%s did not make the About window %s; screenshot: %s"
                                % (tela.gerenciador, nome,
                                   caso.guarda(tela.captura(), nome.replace("-", ""))))
            else:
                caso.verifica(not espera(maior, 2), "%s made the About window %s, which it does "
                              "not allow" % (tela.gerenciador, nome), tela.captura(), nome)
            fecha_sobre(caso, app, janela)

            janela = abre_sobre(caso, app)
            passo = "reopened after " + nome
            caso.centrada(tela, janela, "About " + passo, passo.replace(" ", "-"))
            w, h = tela.geometria(janela)[2:]
            caso.verifica((w, h) == CLIENTE_SOBRE, "About %s with a %dx%d client area, not %dx%d"
                          % (passo, w, h, *CLIENTE_SOBRE), tela.captura(), passo)
            estado = tela.atomos(janela, "_NET_WM_STATE")
            caso.verifica(not estado & {"MAXIMIZED_VERT", "MAXIMIZED_HORZ", "FULLSCREEN"},
                          "About %s in the state %s" % (passo, sorted(estado)))
            fecha_sobre(caso, app, janela)


def teclado_na_moldura(caso, app, passo):
    """Checks, without activating anything, that the keyboard has come back to the frame: it has
    the input focus and Alt+U opens its menu."""
    tela = app.tela
    if not caso.verifica(espera(lambda: tela.com_foco() == app.moldura, 5),
                         "%s: the input focus is on %s, not on the frame 0x%x (active: %s)"
                         % (passo, tela.com_foco(), app.moldura, tela.ativa_agora()),
                         tela.captura(), passo.replace(" ", "-") + "-focus"):
        return False
    tela.teclas("alt+u")
    if not caso.verifica(espera(app.menus_abertos, 3), "%s: Alt+U opened no menu" % passo,
                         tela.captura(), passo.replace(" ", "-") + "-alt-u"):
        return False
    return True


def sobre_como_desenhada(caso, app, janela, passo, firme=1.5):
    """The About window just shown stays open (no flash), at its design size, centred, modal, with
    the keyboard in it."""
    tela = app.tela
    fim = time.monotonic() + firme
    while time.monotonic() < fim:
        if app.sobre() != janela or tela.minimizada(janela):
            return caso.verifica(False, "%s: the About window went away again after %.2f s"
                                 % (passo, firme - (fim - time.monotonic())),
                                 tela.captura(), passo.replace(" ", "-") + "-flash")
        time.sleep(0.1)
    estado = tela.atomos(janela, "_NET_WM_STATE")
    ok = caso.verifica("MODAL" in estado, "%s: the About window's state is %s, not modal"
                       % (passo, sorted(estado)))
    w, h = tela.geometria(janela)[2:]
    ok &= caso.verifica((w, h) == CLIENTE_SOBRE, "%s: the About window's client area is %dx%d, "
                        "not %dx%d" % (passo, w, h, *CLIENTE_SOBRE))
    ok &= caso.centrada(tela, janela, passo, passo.replace(" ", "-") + "-centre")
    ok &= caso.verifica(espera(lambda: tela.com_foco() == janela, 5),
                        "%s: the input focus is on %s, not on the About window 0x%x"
                        % (passo, tela.com_foco(), janela), tela.captura(),
                        passo.replace(" ", "-") + "-focus")
    return ok


def sobre_minimizada(caso, tela, ciclos=3):
    """Minimised, the About window goes away and the frame has the keyboard again, without a click;
    Ajuda > Sobre then shows it at once and for good, modal, centred, at its design size, with the
    keyboard in it. The window manager may minimise the frame with it; the reader restores it."""
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        for ciclo in range(1, ciclos + 1):
            passo = "cycle %d" % ciclo
            # As a taskbar does it. A window manager that keeps the About window from being
            # minimised (xfwm4 and metacity honour its hints) still minimises it with the frame it
            # belongs to.
            antiga = janela
            tela.roda("xdotool", "windowminimize", str(janela))
            if not espera(lambda: antiga not in tela.janelas_geridas()
                          or tela.minimizada(antiga), 2):
                tela.roda("xdotool", "windowminimize", str(app.moldura))
            # Closed, not only out of sight: a window that is minimised is still managed.
            if not caso.verifica(espera(lambda: antiga not in tela.janelas_geridas(), 5),
                                 "%s: the minimised About window is still open" % passo,
                                 tela.captura(), "cycle-%d-minimised" % ciclo):
                return
            caso.verifica(app.vivo(), "%s: minimising the About window ended the program" % passo)
            if tela.minimizada(app.moldura):
                tela.roda("wmctrl", "-i", "-a", "0x%x" % app.moldura)
                if not espera(lambda: not tela.minimizada(app.moldura), 5):
                    raise Falha("%s: %s did not restore the frame" % (passo, tela.gerenciador))
            if not teclado_na_moldura(caso, app, passo + ", after the minimise"):
                return
            tela.teclas("s")
            janela = espera(lambda: app.sobre() if app.sobre() and tela.extensoes(app.sobre())
                            else None, 10)
            if not caso.verifica(janela, "%s: Sobre opened no About window" % passo,
                                 tela.captura(), "cycle-%d-no-about" % ciclo):
                return
            sobre_como_desenhada(caso, app, janela, passo + ", Sobre again")
        fecha_sobre(caso, app, janela)
        teclado_na_moldura(caso, app, "after the close")


def sobre_retoma_ativacao(caso, tela):
    """While the About window is open, activating the frame, by the window manager, by a click or
    by the input focus itself, gives the activation back to the About window; Alt+F4 then closes
    the About window, never the program, and the frame has the keyboard again."""
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        caso.verifica(espera(lambda: tela.com_foco() == janela, 5),
                      "the About window does not have the input focus", tela.captura(), "opened")
        x, y, _, h = tela.geometria(app.moldura)
        for nome, ativa in (
                ("the window manager activates the frame",
                 lambda: tela.roda("wmctrl", "-i", "-a", "0x%x" % app.moldura)),
                ("a click on the frame",
                 lambda: tela.roda("xdotool", "mousemove", str(x + 20), str(y + h // 2),
                                   "click", "1")),
                ("the input focus set on the frame",
                 lambda: tela.roda("xdotool", "windowfocus", str(app.moldura)))):
            ativa()
            time.sleep(0.3)
            caso.verifica(espera(lambda: tela.com_foco() == janela
                                 and tela.ativa_agora() == janela, 5),
                          "after %s the input focus is on %s and the active window is %s, not the "
                          "About window 0x%x" % (nome, tela.com_foco(), tela.ativa_agora(), janela),
                          tela.captura(), nome.split()[1])
            caso.verifica(app.sobre() == janela, "after %s the About window is gone" % nome)
        tela.teclas("alt+F4")
        caso.verifica(espera(lambda: app.sobre() is None, 5),
                      "Alt+F4 left the About window open", tela.captura(), "alt-f4")
        caso.verifica(not espera(lambda: not app.vivo(), 1.5), "Alt+F4 ended the program")
        if app.vivo():
            teclado_na_moldura(caso, app, "after Alt+F4")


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


def alta_densidade(caso, tela):
    """At twice the pixel density the page shows its picture drawn at twice the pixels, not the
    1x picture blown up."""
    with Programa(tela, DIA_DE_HOJE, QT_SCALE_FACTOR="2") as app:
        x, y, w, h = tela.geometria(app.moldura)
        caso.verifica(w == 2 * CLIENTE[0], "at scale 2 the frame is %d px wide, not %d"
                      % (w, 2 * CLIENTE[0]))
        esperada = pagina_esperada(Caso.assets, 15, (1100, 800), "@2x")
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


CASOS = {f.__name__: f for f in (pagina_de_hoje, moldura, moldura_centrada, menus, fuso_horario,
                                 meia_noite, redimensiona, sobre, sobre_centrada,
                                 area_de_trabalho, sobre_cores, sobre_botoes, sobre_reaberta,
                                 sobre_minimizada, sobre_retoma_ativacao, linha_de_comando,
                                 alta_densidade, encerra, sobre_alt_f4, centrada_windows)}


def roda_caso(nome, gerenciador="openbox"):
    # Under another window manager, screenshots and logs carry its name before the case's.
    caso = Caso(nome if gerenciador == "openbox" else "%s-%s" % (gerenciador, nome))
    return executa(caso, CASOS[nome], gerenciador)


def executa(caso, corpo, gerenciador="openbox"):
    """Runs corpo(caso, tela) on an X server of its own; a failing case keeps its screenshots and
    the logs of its X server, window manager and program under --falhas. True when it passed."""
    if os.path.isdir(Caso.falhas):
        for arquivo in os.listdir(Caso.falhas):
            if arquivo.startswith(caso.nome + "-") or arquivo == caso.nome + ".png":
                os.remove(os.path.join(Caso.falhas, arquivo))
    pasta = tempfile.mkdtemp(prefix="mensagens-e2e-")
    try:
        with Tela(pasta, gerenciador) as tela:
            corpo(caso, tela)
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--programa", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--falhas", required=True)
    parser.add_argument("--gerenciador", default="openbox", choices=sorted(GERENCIADORES),
                        help="the window manager (default openbox)")
    parser.add_argument("casos", nargs="*", metavar="case", help=", ".join(CASOS))
    args = parser.parse_args()
    for nome in args.casos:
        if nome not in CASOS:
            parser.error("unknown case %s" % nome)
    Caso.programa = os.path.abspath(args.programa)
    Caso.assets = os.path.abspath(args.assets)
    Caso.falhas = os.path.abspath(args.falhas)
    resultados = [roda_caso(nome, args.gerenciador) for nome in (args.casos or CASOS)]
    return 0 if all(resultados) else 1


if __name__ == "__main__":
    sys.exit(main())
