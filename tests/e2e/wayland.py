# SPDX-License-Identifier: MIT
"""The built mensagens under Wayland: weston, mutter and KWin, on Qt's wayland platform or the
program's own choice.

A smoke case: the program starts on a date set by libfaketime and shows that day's page, as a
screenshot through weston's screenshooter shows. The headless backend has no input devices, so
menus are not driven there. sessao_wayland: in a Wayland session with an X server beside it the
program runs on X11, unless QT_QPA_PLATFORM says otherwise.

The cases that take input run a compositor nested in an Xvfb (weston and KWin on their X11
backends, mutter --nested), which takes keys and clicks from xdotool, handles its own shortcuts,
and draws into an X window that a screenshot of the X screen shows: the About window minimised as
the reader does it (sobre_minimizada), and Alt+F4 on the frame it blocks (moldura_bloqueada).

    wayland.py --programa build/mensagens --assets assets --falhas DIR
               [--compositor weston|mutter|kwin] [--plataforma wayland] [--ciclos N]
               [pagina_de_hoje|sessao_wayland|sobre_minimizada|moldura_bloqueada]
"""

import functools
import glob
import os
import re
import shutil
import signal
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
    display it gives X11 programs."""

    nome = None
    # Whether it runs XWayland, and its children learn its display.
    xwayland = True
    # Whether its session lasts as long as its child, which then waits.
    sessao_do_filho = True
    # Whether its pointer follows the X pointer's steps rather than its place (see clica).
    ponteiro_relativo = False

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

    def efeito_do_minimizar(self, plataforma):
        """What minimising the About window does to it, on QT_QPA_PLATFORM plataforma: "fecha",
        it goes, the frame stays; "fica", the compositor refuses, and it stays; "com_a_moldura",
        it goes, and the compositor may minimise the frame with it; "com_a_moldura_e_volta", the
        compositor hides the frame with it, unknown to the program, and restoring the frame
        brings both back."""
        return "fecha"

    def restaura_moldura(self, processo, plataforma):
        """Shows the minimised frame of the program processo, on QT_QPA_PLATFORM plataforma,
        again, as a taskbar does."""
        raise NotImplementedError

    def minimiza_sobre(self, canto, plataforma):
        """Minimises the About window, whose client area has its top-left corner at canto, as the
        reader does: on Qt's wayland platform, with the button of the decoration Qt draws."""
        clica(self, *botao_minimizar(*canto))

    def procura_compositor(self):
        arvore = self.roda("xwininfo", "-root", "-children", aceita_falha=True)
        achada = re.search(r'(0x[0-9a-f]+) "%s' % self.titulo, arvore)
        return int(achada.group(1), 16) if achada else None

    def programa(self, data, plataforma="wayland"):
        """The program in a Wayland session of this compositor, with QT_QPA_PLATFORM set to
        plataforma, or unset where plataforma is None."""
        ambiente = ambiente_qt(self.ambiente(), data, XDG_RUNTIME_DIR=self.pasta,
                               WAYLAND_DISPLAY="wayland-mensagens", XDG_SESSION_TYPE="wayland",
                               QT_QPA_PLATFORM=plataforma)
        ambiente.pop("DISPLAY")
        if self.x11_aninhado:
            ambiente["DISPLAY"] = self.x11_aninhado[0]
            if len(self.x11_aninhado) > 1:
                ambiente["XAUTHORITY"] = self.x11_aninhado[1]
        with open(os.path.join(self.pasta, "mensagens.log"), "ab") as log:
            processo = subprocess.Popen([Programa.executavel], env=ambiente, stdout=log,
                                        stderr=log, preexec_fn=morre_com_o_pai)
        self.processos.append(processo)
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

    def minimiza_sobre(self, canto, plataforma):
        if plataforma == "wayland":
            super().minimiza_sobre(canto, plataforma)
        else:
            # On X11 mutter's decoration has no minimise button (GNOME's button layout is
            # "appmenu:close"): the reader tries GNOME's shortcut, Super+H.
            self.teclas("super+h")

    def efeito_do_minimizar(self, plataforma):
        # Super+H minimises the frame, but not a modal dialog on X11.
        return "fecha" if plataforma == "wayland" else "fica"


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

    def efeito_do_minimizar(self, plataforma):
        # An X11 dialog is minimised with its owner, the frame. On Wayland KWin 5 does not
        # minimise a dialog whose owner is shown: the minimise button of its decoration does
        # nothing. KWin 6 hides the frame with the dialog and tells the program nothing (no
        # suspended state, no configure), and shows both again when the frame is restored.
        if plataforma != "wayland":
            return "com_a_moldura"
        return "fica" if self.versao < 6 else "com_a_moldura_e_volta"

    def restaura_moldura(self, processo, plataforma):
        if plataforma == "wayland":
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

    def minimiza_sobre(self, canto, plataforma):
        # Breeze's minimise button, on Wayland and X11 alike: 37 px of title bar over the client
        # area, the button's centre 78 px left of its right edge.
        clica(self, canto[0] + CLIENTE_SOBRE[0] - 78, canto[1] - 18)
        # The button's tooltip covers the painting's sky: the pointer leaves it for the painting,
        # and the tooltip goes.
        x, y = canto[0] + CLIENTE_SOBRE[0] // 2, canto[1] + CLIENTE_SOBRE[1] // 2
        self.roda("xdotool", "mousemove", str(x - 1), str(y), "sleep", "0.2", "mousemove", str(x),
                  str(y), "sleep", "1")


COMPOSITORES = {"weston": TelaWeston, "mutter": TelaMutter, "kwin": TelaKwin}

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


class Sessao:
    """The program in a nested compositor's session, and what a case does in it as the reader:
    click the frame, open the About window by its keys, and find both on the screen."""

    def __init__(self, caso, tela, plataforma):
        self.caso = caso
        self.tela = tela
        self.app = tela.programa(DATA, plataforma)
        if not espera(lambda: caixa_azul(tela.captura()), 30, 0.5):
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
        canto = espera(lambda: sobre_na_tela(tela.captura()), 10, 0.3)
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
        return self.caso.verifica(espera(lambda: sobre_na_tela(self.tela.captura()) is None, 5,
                                         0.3), falha, self.tela.captura(), nome)

    def vivo(self, passo):
        return self.caso.verifica(self.app.poll() is None, "%s: the program ended" % passo)


def sobre_minimizada(caso, pasta, compositor="weston", ciclos=3, plataforma="wayland"):
    """Minimised as the reader does it (the minimise button of its decoration, or the desktop's
    shortcut where the decoration has none), the About window closes, for good: a click on the
    frame does not bring it back, and Alt+U, S then shows it again. A Wayland client cannot
    restore a minimised window, and weston and mutter have no way of their own to show one again:
    kept open, it would leave the frame blocked. KWin does not minimise a dialog apart from its
    owner: there the About window stays (KWin 5 on Wayland), or goes with the frame and comes
    back with it (KWin 6 on Wayland), takes the keys, and Alt+F4 closes it; on X11 the program
    is told, and closes it. plataforma is QT_QPA_PLATFORM, None for the program's own choice."""
    with COMPOSITORES[compositor](pasta) as tela:
        sessao = Sessao(caso, tela, plataforma)
        canto = sessao.abre_sobre("first Sobre")
        for ciclo in range(1, ciclos + 1):
            if not canto:
                return
            passo = "cycle %d" % ciclo
            tela.minimiza_sobre(canto, plataforma)
            efeito = tela.efeito_do_minimizar(plataforma)
            if efeito == "fica":
                if not caso.verifica(not espera(lambda: sobre_na_tela(tela.captura()) is None,
                                                1.5, 0.3),
                                     "%s: %s minimised the About window apart from the frame"
                                     % (passo, compositor), tela.captura(),
                                     "cycle-%d-minimise" % ciclo):
                    return
                if not sessao.fecha_sobre("%s: the About window left where the minimise was "
                                          "refused does not take Alt+F4" % passo,
                                          "cycle-%d-close" % ciclo):
                    return
            elif not caso.verifica(espera(lambda: sobre_na_tela(tela.captura()) is None, 5, 0.3),
                                   "%s: the minimise left the About window on the screen"
                                   % passo, tela.captura(), "cycle-%d-minimise" % ciclo):
                return
            # KWin minimises the frame too, unless the About window closed before it came to
            # the frame (which then stays on the screen, as good for the reader).
            if efeito == "com_a_moldura" and espera(lambda: caixa_azul(tela.captura()) is None,
                                                    3, 0.3):
                tela.restaura_moldura(sessao.app, plataforma)
                if not caso.verifica(espera(lambda: caixa_azul(tela.captura()), 10, 0.3),
                                     "%s: the minimised frame did not come back" % passo,
                                     tela.captura(), "cycle-%d-restore" % ciclo):
                    return
            # KWin 6 on Wayland hides the frame too, and brings the About window back with it,
            # modal as before: it takes the keys, and Alt+F4 closes it.
            if efeito == "com_a_moldura_e_volta":
                if not caso.verifica(espera(lambda: caixa_azul(tela.captura()) is None, 3, 0.3),
                                     "%s: %s left the frame on the screen" % (passo, compositor),
                                     tela.captura(), "cycle-%d-frame" % ciclo):
                    return
                tela.restaura_moldura(sessao.app, plataforma)
                if not caso.verifica(espera(lambda: caixa_azul(tela.captura()) and
                                            sobre_na_tela(tela.captura()), 10, 0.3),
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
        print("%s, %s: %d minimise cycles" % (compositor, plataforma or "default", ciclos),
              flush=True)


def moldura_bloqueada(caso, pasta, compositor="mutter", plataforma=None):
    """While the About window is open, the reader clicks the frame and presses Alt+F4, the
    compositor's shortcut for closing a window: the program goes on, with the frame on the screen,
    and the About window open or closed by it; Alt+U, S then shows the About window. plataforma is
    QT_QPA_PLATFORM, None for the program's own choice."""
    with COMPOSITORES[compositor](pasta) as tela:
        sessao = Sessao(caso, tela, plataforma)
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
            if not caso.verifica(caixa_azul(tela.captura()), "%s: after Alt+F4 the frame's "
                                 "page is not on the screen" % passo, tela.captura(),
                                 "try-%d-frame" % tentativa):
                return
            # Alt+F4 closed the About window, or the reader is back in it: Alt+F4 closes it.
            if sobre_na_tela(tela.captura()):
                if not sessao.fecha_sobre("%s: the reader is not back in the About window: "
                                          "Alt+F4 left it open" % passo,
                                          "try-%d-close" % tentativa):
                    return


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


def pagina_sem_entrada(caso, pasta):
    """Weston's headless backend, and the program on it showing page DIA, for good."""
    with WestonSemEntrada(pasta) as weston:
        programa = ambiente_qt(weston.ambiente, DATA, QT_QPA_PLATFORM="wayland")
        with open(os.path.join(pasta, "mensagens.log"), "wb") as log:
            app = subprocess.Popen([Programa.executavel], env=programa, stdout=log, stderr=log,
                                   preexec_fn=morre_com_o_pai)
        try:
            pagina_de_hoje(caso, pasta, weston.ambiente)
            caso.verifica(app.poll() is None, "under Wayland the program ended by itself")
        finally:
            para(app)


def sessao_wayland(caso, pasta):
    """In a Wayland session that has an X server too, as GNOME's and Plasma's have XWayland, the
    program runs on X11, where the window manager centres its windows; the reader's
    QT_QPA_PLATFORM=wayland still takes it to Wayland. Weston's headless backend is the session's
    compositor, an Xvfb with openbox its X server."""
    with Tela(pasta) as tela, WestonSemEntrada(pasta) as weston:
        sessao = dict(WAYLAND_DISPLAY="wayland-mensagens", XDG_SESSION_TYPE="wayland",
                      XDG_RUNTIME_DIR=pasta)
        with caso.inicia(tela, DATA, QT_QPA_PLATFORM=None, **sessao) as app:
            caso.mostra_pagina(app, DIA, "X11 by default")
            caso.centrada(tela, app.moldura, "the frame on X11 by default", "default-centre")
            caso.verifica(caixa_azul(captura(pasta, weston.ambiente)) is None,
                          "the program started on X11 shows a page on Wayland too")

        ambiente = ambiente_qt(tela.ambiente(), DATA, QT_QPA_PLATFORM="wayland", **sessao)
        with open(os.path.join(pasta, "mensagens.log"), "ab") as log:
            app = subprocess.Popen([Programa.executavel], env=ambiente, stdout=log, stderr=log,
                                   preexec_fn=morre_com_o_pai)
        try:
            pagina_de_hoje(caso, pasta, weston.ambiente)
            saida = tela.roda("xdotool", "search", "--pid", str(app.pid), aceita_falha=True)
            caso.verifica(not saida.split(), "with QT_QPA_PLATFORM=wayland the program made X "
                          "windows %s" % saida.split(), tela.captura(), "wayland-chosen")
            caso.verifica(app.poll() is None, "with QT_QPA_PLATFORM=wayland the program ended")
        finally:
            para(app)


def main():
    parser = argumentos(__doc__.split("\n")[0])
    parser.add_argument("caso", nargs="?", default="pagina_de_hoje",
                        choices=("pagina_de_hoje", "sessao_wayland", "sobre_minimizada",
                                 "moldura_bloqueada"))
    parser.add_argument("--compositor", choices=sorted(COMPOSITORES), default="weston",
                        help="the nested compositor of sobre_minimizada and moldura_bloqueada")
    parser.add_argument("--plataforma", default=None,
                        help="QT_QPA_PLATFORM of sobre_minimizada and moldura_bloqueada "
                        "(default: none set)")
    parser.add_argument("--ciclos", type=int, default=3, help="sobre_minimizada's cycles")
    args = parser.parse_args()
    configura(args)
    nome = "wayland" if args.caso == "pagina_de_hoje" else "wayland-" + args.caso
    if args.caso == "pagina_de_hoje":
        corpo = pagina_sem_entrada
    elif args.caso == "sessao_wayland":
        corpo = sessao_wayland
    elif args.caso == "sobre_minimizada":
        nome += "-%s-%s" % (args.compositor, args.plataforma or "padrao")

        def corpo(caso, pasta):
            sobre_minimizada(caso, pasta, args.compositor, args.ciclos, args.plataforma)
    else:
        nome += "-%s-%s" % (args.compositor, args.plataforma or "padrao")

        def corpo(caso, pasta):
            moldura_bloqueada(caso, pasta, args.compositor, args.plataforma)
    return 0 if roda_na_pasta(nome, corpo) else 1


if __name__ == "__main__":
    sys.exit(main())
