# SPDX-License-Identifier: MIT
"""The Orca screen reader in a desktop session of the test's own, and what it says.

A case that uses it runs in a private home with its own session bus: em_sessao_propria starts
the case again under dbus-run-session with HOME and the XDG folders in a fresh directory, and the
GNOME settings in a key file there. Orca then runs on that bus and the accessibility bus it
starts, with speech logged to its debug file and no speech service needed, and with key echo off,
so that all it says is about the screen (Orca 48 logs an echoed key as it logs the rest).

Orca declines to start while "pgrep -u <user> -x orca" finds another Orca of the same user, in
any session on the machine. The test's Orca therefore runs in a process namespace of its own,
with its own /proc, where it is the only Orca; the reader's own screen reader is left alone.

Orca writes its debug file with Python's default buffering, which holds lines back unless the
file is a terminal; so the file it is given is a pseudo-terminal, read here as Orca writes it.
"""

import codecs
import datetime
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

from comum import Falha, espera, morre_com_o_pai

SESSAO = "MENSAGENS_SESSAO_ORCA"
CONFIGURACOES = (
    ("org.gnome.desktop.a11y.applications", "screen-reader-enabled", "true"),
    ("org.gnome.desktop.interface", "toolkit-accessibility", "true"),
)
# One utterance in the debug file: the text, then Orca's voice settings (Orca 43 writes them
# after the text with or without a blank, or after a voice name; Orca 48 after a blank), or, for
# flat review's, a list of them in brackets, or, for Say All's, nothing.
FALA = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?(?:voice=\S+)?"
                  r"(?:\{(?:[^{}\n]|\{[^{}\n]*\})*\}|\[[^\[\]\n]*\]))?$", re.S | re.M)
# What Orca 48 adds to the line that takes an event out of its queue: its priority and count.
FILA_ORCA48 = re.compile(r" priority: \d+, counter: \d+$")
# A line of Orca's debug file that carries the time it was written, "HH:MM:SS.ffffff - text".
CARIMBO = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - (.*)$", re.M)
# A key as Orca's debug file shows it: when Orca took it, in seconds since the epoch.
# Orca 43 gives that time as "time=" (its "timestamp=" is the X server's, in milliseconds), Orca 48
# as "timestamp=".
TECLA = re.compile(r"^KEYBOARD_EVENT:.*?^\s*(?:time|timestamp)=(\d+\.\d+)$", re.M | re.S)
# Orca's settings file, in the form both Orca 43 and 48 read: key echo off in the default profile.
PREFERENCIAS = {
    "general": {"startingProfile": ["Default", "default"], "enableKeyEcho": False},
    "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": False,
                             "pronunciations": {}, "keybindings": {}}},
    "pronunciations": {},
    "keybindings": {},
}
# A process namespace, with its own /proc, for the user as they are; the child dies with unshare.
A_PARTE = ["unshare", "--user", "--map-current-user", "--pid", "--fork", "--mount-proc",
           "--kill-child"]


def a_parte():
    """The command that runs a program apart from the user's other processes, or none where the
    system allows no user namespaces."""
    try:
        ok = subprocess.run(A_PARTE + ["true"], capture_output=True, timeout=20).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        ok = False
    return A_PARTE if ok else []


def em_sessao_propria(principal, limite):
    """Runs principal() in a private home on a session bus of its own, within limite seconds;
    returns its exit status."""
    if os.environ.get(SESSAO):
        return principal()
    casa = tempfile.mkdtemp(prefix="mensagens-orca-")
    try:
        env = dict(os.environ)
        env.update(HOME=casa, XDG_CONFIG_HOME=os.path.join(casa, "config"),
                   XDG_DATA_HOME=os.path.join(casa, "data"),
                   XDG_CACHE_HOME=os.path.join(casa, "cache"),
                   XDG_RUNTIME_DIR=os.path.join(casa, "run"), GSETTINGS_BACKEND="keyfile")
        env[SESSAO] = casa
        for pasta in ("config", "data", "cache", "run"):
            os.makedirs(os.path.join(casa, pasta), mode=0o700)
        os.makedirs(os.path.join(casa, "data", "orca"))
        with open(os.path.join(casa, "data", "orca", "user-settings.conf"), "w") as arquivo:
            json.dump(PREFERENCIAS, arquivo)
        for esquema, chave, valor in CONFIGURACOES:
            subprocess.run(["gsettings", "set", esquema, chave, valor], env=env, check=True,
                           timeout=20)
        try:
            return subprocess.run(
                ["dbus-run-session", "--", sys.executable] + sys.argv, env=env,
                timeout=limite, preexec_fn=morre_com_o_pai).returncode
        except subprocess.TimeoutExpired:
            print("FAIL: the session did not end within %d seconds" % limite, flush=True)
            return 1
    finally:
        shutil.rmtree(casa, ignore_errors=True)


class Orca:
    """Orca on the test's display, from its start to its end; collects what it says."""

    def __init__(self, tela):
        self.tela = tela
        self.ditas = []  # what Orca said, in order
        self.trava = threading.Lock()
        self.processo = None
        self.registro = os.path.join(tela.pasta, "orca.log")

    def __enter__(self):
        mestre, escravo = os.openpty()
        tty.setraw(escravo)  # lines as written: no echo, no carriage returns added
        self.mestre = mestre
        threading.Thread(target=self.le, daemon=True).start()
        try:
            self.inicia(escravo)
        finally:
            os.close(escravo)
        return self

    def inicia(self, escravo):
        # Apart from the user's processes, no other Orca is in sight. Where the system allows no
        # namespace, and another Orca of the same user runs, it tries again until that one ends.
        prefixo = a_parte()
        if not prefixo:
            print("NOTE: no user namespaces; Orca runs beside the user's processes", flush=True)
        saida = os.path.join(self.tela.pasta, "orca-saida.log")
        fim = time.monotonic() + 180
        while True:
            with open(saida, "ab") as log:
                # Named through Orca's own open file: the name under /dev/pts may belong to
                # another instance of the terminals' file system than the terminal itself, and
                # this process is not in Orca's /proc.
                self.processo = subprocess.Popen(
                    prefixo + ["orca", "--debug-file", "/dev/fd/%d" % escravo],
                    env=self.tela.ambiente(), stdout=log, stderr=log, pass_fds=(escravo,),
                    preexec_fn=morre_com_o_pai)
            iniciou = espera(lambda: self.processo.poll() is not None or any(
                "Screen reader on." in f for f in self.desde()), 60, 0.1)
            if iniciou and self.processo.poll() is None:
                return
            self.__exit__()
            with open(saida, errors="replace") as log:
                motivo = log.read()
            if "Another screen reader process" not in motivo or time.monotonic() > fim:
                raise Falha("Orca did not start; it said %r%s"
                                % (self.desde(), "; its output:\n" + motivo if motivo else ""))
            print("NOTE: another Orca runs on this machine; waiting for it to end", flush=True)
            with open(saida, "w"):
                pass
            time.sleep(3)

    def __exit__(self, *erro):
        if self.processo.poll() is None:
            # Orca takes its time to end on SIGTERM; nothing of it is needed any more.
            self.processo.send_signal(signal.SIGKILL)
            self.processo.wait(10)
        return False

    def le(self):
        """Copies Orca's debug output to the log and picks out the utterances as they come, so
        that Orca never waits for its terminal to be read."""
        decodifica = codecs.getincrementaldecoder("utf-8")(errors="replace")
        pendente = ""
        with open(self.registro, "w", encoding="utf-8") as registro:
            while True:
                try:
                    dados = os.read(self.mestre, 1 << 16)
                except OSError:
                    break
                if not dados:
                    break
                texto = decodifica.decode(dados)
                registro.write(texto)
                pendente += texto
                ultimo = 0
                for fala in FALA.finditer(pendente):
                    with self.trava:
                        self.ditas.append(fala.group(1))
                    ultimo = fala.end()
                # What may still become an utterance: from its start, or a start cut in two.
                inicio = pendente.rfind("SPEECH OUTPUT: '", ultimo)
                pendente = pendente[inicio:] if inicio >= 0 else pendente[-20:]
        os.close(self.mestre)

    def todas(self):
        """Everything Orca has said, in order."""
        with self.trava:
            return list(self.ditas)

    def marca(self):
        """A mark to read what is said from now on."""
        return len(self.todas())

    def desde(self, marca=0):
        """The utterances since marca."""
        return self.todas()[marca:]

    def espera(self, condicao, marca, limite):
        """Waits until condicao holds for one utterance said since marca; returns it."""
        return espera(
            lambda: next((f for f in self.desde(marca) if condicao(f)), None), limite, 0.1)

    def atrasos(self, desde):
        """How far Orca kept up from desde (time.time()) on, from its debug file: the seconds each
        accessibility event it handled waited in its queue, and the times at which keys reached
        it."""
        with open(self.registro, encoding="utf-8", errors="replace") as registro:
            texto = registro.read()
        # The file gives the time of day, on this machine's clock.
        dia = datetime.datetime.fromtimestamp(desde).replace(hour=0, minute=0, second=0,
                                                               microsecond=0)
        fila, esperas, agora = {}, [], desde
        for linha in CARIMBO.finditer(texto):
            h, m, s, resto = linha.groups()
            quando = (dia + datetime.timedelta(hours=int(h), minutes=int(m),
                                               seconds=float(s))).timestamp()
            if quando < desde - 12 * 3600:
                quando += 24 * 3600
            agora = max(agora, quando)
            for acao in ("Queueing ", "Dequeued "):
                if resto.startswith("EVENT MANAGER: " + acao):
                    evento = resto[len("EVENT MANAGER: " + acao):]
                    evento = FILA_ORCA48.sub("", evento)
                    if acao == "Queueing ":
                        fila.setdefault(evento, []).append(quando)
                    elif fila.get(evento):
                        entrou = fila[evento].pop(0)
                        if entrou >= desde:
                            esperas.append((quando - entrou, evento))
        # What is still in the queue has waited until the file's last line, at least.
        esperas += [(agora - entrou, evento) for evento, entradas in fila.items()
                    for entrou in entradas if entrou >= desde]
        teclas = [float(t) for t in TECLA.findall(texto) if float(t) >= desde]
        return esperas, teclas

    def silencio(self, marca, quieto=1.5, limite=15):
        """Waits until Orca has said nothing for quieto seconds; returns what it said since
        marca."""
        fim = time.monotonic() + limite
        ultimo, desde = -1, time.monotonic()
        while time.monotonic() < fim:
            agora = self.marca()
            if agora != ultimo:
                ultimo, desde = agora, time.monotonic()
            elif time.monotonic() - desde >= quieto:
                break
            time.sleep(0.1)
        return self.desde(marca)
