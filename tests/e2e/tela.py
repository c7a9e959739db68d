# SPDX-License-Identifier: MIT
"""The X session a case runs in: an Xvfb on a display number it picks itself, with a window
manager (gerenciadores.py), and the tools that drive and read it as a person would: xdotool for
keys and clicks, xprop and xwininfo for the windows, ImageMagick for screenshots. Paineis adds
docks that reserve screen edges, as a desktop's panels do.
"""

import ctypes
import io
import os
import re
import select
import subprocess
import time

from PIL import Image

import gerenciadores
from comum import Falha, espera, morre_com_o_pai, para
from wine import PrefixoWine

TELA = (1280, 1024)


class Tela:
    """An Xvfb with a window manager, stopped again on leaving, also after a failure."""

    def __init__(self, pasta, gerenciador="openbox"):
        self.pasta = pasta
        self.processos = []
        self.display = None
        self.gerenciador = gerenciador
        self.honra_motif = gerenciadores.honra_motif(gerenciador)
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

        self.inicia_gerenciador()
        return self

    def inicia_gerenciador(self):
        gerenciadores.inicia(self)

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
        """Whether a window manager runs: the root's _NET_SUPPORTING_WM_CHECK names a window that
        still exists. A window manager that was stopped leaves the root's property behind."""
        saida = self.roda("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", aceita_falha=True)
        achada = re.search(r"window id # (0x[0-9a-f]+)", saida)
        return bool(achada) and "Window id:" in self.roda("xwininfo", "-id", achada.group(1),
                                                          aceita_falha=True)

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
