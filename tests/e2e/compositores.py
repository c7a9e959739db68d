# SPDX-License-Identifier: MIT
"""The Wayland compositors the Wayland cases run under, how each is started and stopped, and what
each does that a case must allow for; beside the window managers of gerenciadores.py. A quirk of
a compositor is handled here, in its class, not in a case.

A compositor nested in an Xvfb (weston and KWin on their X11 backends, mutter --nested) takes keys
and clicks from xdotool, handles its own shortcuts, and draws into an X window that a screenshot
of the X screen shows. Each is a platform of the cases' register, with the QT_QPA_PLATFORM the
program runs on in it: "wayland", Qt's wayland platform, or none, the program's own choice
("padrao"). Weston's headless backend, with no input devices, is the Wayland display of cases
that only look (WestonSemEntrada).
"""

import functools
import glob
import os
import re
import shutil
import signal
import subprocess
import time

from PIL import Image

from comum import Falha, espera, morre_com_o_pai, para
from programa import CLIENTE_SOBRE, Programa, ambiente_qt
from tela import TELA, Tela


def descendentes(pid):
    """The processes under pid, children before their own children."""
    todos = []
    pendentes = [pid]
    while pendentes:
        pai = pendentes.pop(0)
        filhos = []
        for tarefa in glob.glob("/proc/%d/task/*/children" % pai):
            try:
                with open(tarefa) as arquivo:
                    filhos += [int(f) for f in arquivo.read().split()]
            except OSError:
                pass
        todos += filhos
        pendentes += filhos
    return todos


def sinaliza(pid, sinal):
    try:
        os.kill(pid, sinal)
    except ProcessLookupError:
        pass


class TelaAninhada(Tela):
    """An Xvfb whose only client at start is a Wayland compositor drawing into an X window of it,
    in place of a window manager; the program then runs as the compositor's client, on Wayland or,
    through the compositor's XWayland, on X11. The compositor takes keys and clicks from xdotool
    and handles them as a desktop does, its own shortcuts too. Its children tell it which X
    display it gives X11 programs. plataforma is the QT_QPA_PLATFORM the program runs on in it,
    None for the program's own choice."""

    nome = None
    # Whether it runs XWayland, and its children learn its display.
    xwayland = True
    # Whether its session lasts as long as its child, which then waits.
    sessao_do_filho = True
    # Whether its pointer follows the X pointer's steps rather than its place (see clica).
    ponteiro_relativo = False

    def __init__(self, pasta, plataforma):
        super().__init__(pasta)
        self.plataforma = plataforma
        # The program's processes, each also among the session's.
        self.programas = []

    def comando(self):
        raise NotImplementedError

    def inicia_gerenciador(self):
        ambiente = self.ambiente(XDG_RUNTIME_DIR=self.pasta, **self.variaveis())
        relato = os.path.join(self.pasta, "x11-aninhado")
        # One file to run, with no arguments.
        script = os.path.join(self.pasta, "relata.sh")
        with open(script, "w") as arquivo:
            arquivo.write('#!/bin/sh\necho "$DBUS_SESSION_BUS_ADDRESS" > %s\n'
                          'echo "$DISPLAY $XAUTHORITY" > %s\n%s\n'
                          % (os.path.join(self.pasta, "barramento-aninhado"), relato,
                             "exec sleep 100000" if self.sessao_do_filho else ""))
        os.chmod(script, 0o755)
        filho = [script] if self.xwayland else []
        with open(os.path.join(self.pasta, self.nome + ".log"), "ab") as log:
            self.compositor = subprocess.Popen(
                self.comando() + filho, env=ambiente, stdout=log, stderr=log,
                preexec_fn=morre_com_o_pai)
        self.processos.append(self.compositor)
        self.janela_compositor = espera(self.procura_compositor, 30)
        if not self.janela_compositor or not espera(lambda: os.path.exists(
                os.path.join(self.pasta, "wayland-mensagens")), 20):
            raise Falha("%s did not start" % self.nome)
        self.x11_aninhado = None
        if self.xwayland and espera(lambda: os.path.exists(relato) and os.path.getsize(relato), 20):
            with open(relato) as arquivo:
                campos = arquivo.read().split()
            self.x11_aninhado = campos if campos and campos[0].startswith(":") else None
        # No window manager gives it the keyboard: the keys typed go where the X focus is.
        self.roda("xdotool", "windowfocus", str(self.janela_compositor))

    def __exit__(self, *erro):
        # The program goes before its compositor: one that sees the compositor go first logs
        # "The Wayland connection broke. Did the Wayland compositor die?", which in a failing
        # case's log reads as the cause of the failure.
        for processo in self.programas:
            para(processo)
        # The session ends whole: dbus-run-session leaves its command running when it is stopped,
        # KWin goes on (spinning) once its X server is gone, and the compositor's children (its
        # XWayland, the script that reports it) outlive it.
        compositor = getattr(self, "compositor", None)
        if compositor:
            restantes = descendentes(compositor.pid)
            for pid in restantes:
                sinaliza(pid, signal.SIGTERM)
            fim = time.monotonic() + 5
            while restantes and time.monotonic() < fim:
                time.sleep(0.1)
                restantes = [pid for pid in restantes if os.path.exists("/proc/%d" % pid)]
            for pid in restantes:
                sinaliza(pid, signal.SIGKILL)
        return super().__exit__(*erro)

    def variaveis(self):
        return {}

    def efeito_do_minimizar(self):
        """What minimising the About window does to it: "fecha",
        it goes, the frame stays; "fica", the compositor refuses, and it stays; "com_a_moldura",
        it goes, and the compositor may minimise the frame with it; "com_a_moldura_e_volta", the
        compositor hides the frame with it, unknown to the program, and restoring the frame
        brings both back."""
        return "fecha"

    def restaura_moldura(self, processo):
        """Shows the minimised frame of the program processo again, as a taskbar does."""
        raise NotImplementedError

    def minimiza_sobre(self, canto):
        """Minimises the About window, whose client area has its top-left corner at canto, as the
        reader does: on Qt's wayland platform, with the button of the decoration Qt draws."""
        clica(self, *botao_minimizar(*canto))

    def procura_compositor(self):
        arvore = self.roda("xwininfo", "-root", "-children", aceita_falha=True)
        achada = re.search(r'(0x[0-9a-f]+) "%s' % self.titulo, arvore)
        return int(achada.group(1), 16) if achada else None

    def programa(self, data):
        """The program in a Wayland session of this compositor, on its platform."""
        ambiente = ambiente_qt(self.ambiente(), data, XDG_RUNTIME_DIR=self.pasta,
                               WAYLAND_DISPLAY="wayland-mensagens", XDG_SESSION_TYPE="wayland",
                               QT_QPA_PLATFORM=self.plataforma)
        ambiente.pop("DISPLAY")
        if self.x11_aninhado:
            ambiente["DISPLAY"] = self.x11_aninhado[0]
            if len(self.x11_aninhado) > 1:
                ambiente["XAUTHORITY"] = self.x11_aninhado[1]
        with open(os.path.join(self.pasta, "mensagens.log"), "ab") as log:
            processo = subprocess.Popen([Programa.executavel], env=ambiente, stdout=log,
                                        stderr=log, preexec_fn=morre_com_o_pai)
        self.processos.append(processo)
        self.programas.append(processo)
        return processo


class TelaWeston(TelaAninhada):
    """Weston 10 on its X11 backend. It has no XWayland here, nor a shortcut that closes a
    window."""

    nome = "weston"
    titulo = "Weston Compositor"
    xwayland = False
    ponteiro_relativo = True

    def comando(self):
        return ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=wayland-mensagens",
                "--width=%d" % TELA[0], "--height=%d" % TELA[1], "--idle-time=0"]


class TelaMutter(TelaAninhada):
    """mutter, GNOME's compositor, nested, with XWayland, on a session bus of its own."""

    nome = "mutter"
    titulo = "mutter"

    def comando(self):
        return ["dbus-run-session", "--", "mutter", "--wayland", "--nested",
                "--wayland-display=wayland-mensagens", "--"]

    def variaveis(self):
        # The nested output's size.
        return {"MUTTER_DEBUG_DUMMY_MODE_SPECS": "%dx%d" % TELA}

    def minimiza_sobre(self, canto):
        if self.plataforma == "wayland":
            super().minimiza_sobre(canto)
        else:
            # On X11 mutter's decoration has no minimise button (GNOME's button layout is
            # "appmenu:close"): the reader tries GNOME's shortcut, Super+H.
            self.teclas("super+h")

    def efeito_do_minimizar(self):
        # Super+H minimises the frame, but not a modal dialog on X11.
        return "fecha" if self.plataforma == "wayland" else "fica"


class TelaKwin(TelaAninhada):
    """KWin, Plasma's compositor, on its X11 backend, with XWayland and Breeze's decoration, on a
    session bus of its own. It draws the decoration of every window, Qt's Wayland ones too. The
    installed kwin_wayland carries a file capability (CAP_SYS_RESOURCE) that a container's
    bounding set lacks, so exec refuses it: a copy of it, which has none, runs."""

    nome = "kwin"
    titulo = "KDE Wayland Compositor"

    def comando(self):
        copia = os.path.join(self.pasta, "kwin_wayland")
        if not os.path.exists(copia):
            shutil.copy("/usr/bin/kwin_wayland", copia)
        return ["dbus-run-session", "--", copia, "--x11-display", self.display, "--xwayland",
                "--socket", "wayland-mensagens", "--width", str(TELA[0]), "--height",
                str(TELA[1]), "--no-lockscreen"]

    # XWayland's windows are its children: the session does not wait for them.
    sessao_do_filho = False
    # The KWin scripts run so far, each loaded under a name of its own.
    restauracoes = 0

    def variaveis(self):
        # KWin writes its settings (kwinrc, kglobalshortcutsrc) where it finds them: in the
        # case's folder, not the user's own.
        pastas = {}
        for variavel, nome in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                               ("XDG_CACHE_HOME", "cache")):
            pastas[variavel] = os.path.join(self.pasta, "kwin-" + nome)
            os.makedirs(pastas[variavel], exist_ok=True)
        return pastas

    @functools.cached_property
    def versao(self):
        """KWin's major version, from the copy that runs."""
        saida = subprocess.run([os.path.join(self.pasta, "kwin_wayland"), "--version"],
                               capture_output=True, text=True, timeout=20).stdout
        achada = re.search(r"kwin (\d+)\.", saida)
        if not achada:
            raise Falha("kwin_wayland --version said %r" % saida)
        return int(achada.group(1))

    def efeito_do_minimizar(self):
        # An X11 dialog is minimised with its owner, the frame. On Wayland KWin 5 does not
        # minimise a dialog whose owner is shown: the minimise button of its decoration does
        # nothing. KWin 6 hides the frame with the dialog and tells the program nothing (no
        # suspended state, no configure), and shows both again when the frame is restored.
        if self.plataforma != "wayland":
            return "com_a_moldura"
        return "fica" if self.versao < 6 else "com_a_moldura_e_volta"

    def restaura_moldura(self, processo):
        if self.plataforma == "wayland":
            self.restaura_wayland()
            return
        # A taskbar's click: _NET_ACTIVE_WINDOW from a pager, to KWin's X11 window manager.
        ambiente = dict(self.ambiente(), DISPLAY=self.x11_aninhado[0])
        if len(self.x11_aninhado) > 1:
            ambiente["XAUTHORITY"] = self.x11_aninhado[1]
        janelas = subprocess.run(["xdotool", "search", "--pid", str(processo.pid), "--name",
                                  "Trevania"], env=ambiente, capture_output=True, text=True,
                                 timeout=20).stdout.split()
        if not janelas:
            raise Falha("the frame's X11 window is not there to be restored")
        subprocess.run(["xdotool", "windowactivate", janelas[0]], env=ambiente,
                       capture_output=True, timeout=20)

    def restaura_wayland(self):
        """What Plasma's taskbar asks of KWin for a click on a minimised Wayland window (through
        its window-management protocol, which only Plasma's shell may bind): unminimise it and
        make it active. A KWin script does it here, loaded and run over KWin's session bus."""
        self.restauracoes += 1
        nome = "restaura%d" % self.restauracoes
        script = os.path.join(self.pasta, nome + ".js")
        with open(script, "w") as arquivo:
            arquivo.write(RESTAURA_KWIN)
        with open(os.path.join(self.pasta, "barramento-aninhado")) as arquivo:
            ambiente = dict(self.ambiente(), DBUS_SESSION_BUS_ADDRESS=arquivo.read().strip())

        def chama(caminho, metodo, *argumentos):
            resultado = subprocess.run(["dbus-send", "--session", "--dest=org.kde.KWin",
                                        "--print-reply", caminho, metodo, *argumentos],
                                       env=ambiente, capture_output=True, text=True, timeout=20)
            if resultado.returncode != 0:
                raise Falha("KWin's %s failed: %s" % (metodo, resultado.stderr.strip()))
            return resultado.stdout

        numero = chama("/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + script,
                       "string:" + nome).split()[-1]
        chama("/Scripting/Script" + numero, "org.kde.kwin.Script.run")

    def minimiza_sobre(self, canto):
        # Breeze's minimise button, on Wayland and X11 alike: 37 px of title bar over the client
        # area, the button's centre 78 px left of its right edge.
        clica(self, canto[0] + CLIENTE_SOBRE[0] - 78, canto[1] - 18)
        # The button's tooltip covers the painting's sky: the pointer leaves it for the painting,
        # and the tooltip goes.
        x, y = canto[0] + CLIENTE_SOBRE[0] // 2, canto[1] + CLIENTE_SOBRE[1] // 2
        self.roda("xdotool", "mousemove", str(x - 1), str(y), "sleep", "0.2", "mousemove", str(x),
                  str(y), "sleep", "1")


# The frame, unminimised and made active, in a KWin script that KWin 5's API and KWin 6's both run.
RESTAURA_KWIN = """
const janelas = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (const janela of janelas) {
    if (janela.caption.indexOf("Trevania") >= 0) {
        janela.minimized = false;
        if (workspace.windowList)
            workspace.activeWindow = janela;
        else
            workspace.activeClient = janela;
    }
}
"""


# Qt's own decoration (bradient, Qt 6.4): a 30 px title bar over a 3 px border, with minimise,
# maximise and close buttons of 18 px, 5 px apart, 8 px from the right edge.
def botao_minimizar(x, y):
    return x + CLIENTE_SOBRE[0] - 63, y - 15


def clica(tela, x, y):
    """A click at x, y of the screen. A nested compositor takes a click where its own pointer last
    was, and learns where the X pointer went only from a motion inside its window: the pointer
    moves there, then one pixel on, before the button goes down, each step given half a second
    to reach a compositor on a busy machine (weston took clicks at its old pointer place).

    Weston's X11 backend moves its pointer by the X pointer's steps, not to its place, and keeps
    it on its output. When the X pointer entered weston's window before weston's output was
    there, weston's pointer starts at 0,0 while the X pointer is at the screen's middle, and a
    step up or left then goes nowhere. Pushed into one corner and then the other, the two
    pointers meet, wherever each was. Afterwards the pointer is parked in the bottom-right
    corner, where no window is, so that its arrow does not lie on what the case looks for."""
    canto = (str(TELA[0] - 1), str(TELA[1] - 1))
    antes = ["mousemove", "0", "0", "sleep", "0.3", "mousemove", *canto, "sleep", "0.3"]
    depois = ["sleep", "0.5", "mousemove", *canto]
    relativo = tela.ponteiro_relativo
    tela.roda("xdotool", *(antes if relativo else []), "mousemove", str(x - 1), str(y), "sleep",
              "0.5", "mousemove", str(x), str(y), "sleep", "0.5", "click", "1",
              *(depois if relativo else []))


class WestonSemEntrada:
    """Weston's headless backend in pasta, a Wayland display with no input devices, stopped again
    on leaving. ambiente is the environment of its clients and its screenshooter."""

    def __init__(self, pasta):
        self.pasta = pasta
        self.processo = None
        self.ambiente = {k: v for k, v in os.environ.items()
                         if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LD_PRELOAD", "FAKETIME")}
        self.ambiente.update(XDG_RUNTIME_DIR=pasta, WAYLAND_DISPLAY="wayland-mensagens")

    def __enter__(self):
        with open(os.path.join(self.pasta, "weston.log"), "ab") as log:
            # The pixman renderer draws the output, which the screenshooter then reads; --debug
            # lets the screenshooter in.
            self.processo = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 "--socket=wayland-mensagens", "--width=%d" % TELA[0], "--height=%d" % TELA[1],
                 "--idle-time=0"], env=self.ambiente, stdout=log, stderr=log,
                preexec_fn=morre_com_o_pai)
        if not espera(lambda: os.path.exists(os.path.join(self.pasta, "wayland-mensagens")), 20):
            self.__exit__()
            raise Falha("weston did not start")
        return self

    def __exit__(self, *erro):
        if self.processo:
            para(self.processo)
        return False

    def captura(self):
        """A screenshot of weston's output, or None."""
        for arquivo in glob.glob(os.path.join(self.pasta, "wayland-screenshot-*.png")):
            os.remove(arquivo)
        resultado = subprocess.run(["weston-screenshooter"], env=self.ambiente, cwd=self.pasta,
                                   capture_output=True, timeout=20)
        arquivos = glob.glob(os.path.join(self.pasta, "wayland-screenshot-*.png"))
        if resultado.returncode != 0 or not arquivos:
            return None
        return Image.open(arquivos[0]).convert("RGB")


# The nested compositors as platforms of the cases' register, each with the QT_QPA_PLATFORM of
# the program in it. Weston has no XWayland here: the program is on Wayland whatever it chooses.
# mutter and KWin run it both ways, as the reader's own choice or the program's.
COMPOSITORES = {
    "weston": functools.partial(TelaWeston, plataforma="wayland"),
    "mutter_padrao": functools.partial(TelaMutter, plataforma=None),
    "mutter_wayland": functools.partial(TelaMutter, plataforma="wayland"),
    "kwin_padrao": functools.partial(TelaKwin, plataforma=None),
    "kwin_wayland": functools.partial(TelaKwin, plataforma="wayland"),
}
