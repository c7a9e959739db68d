# SPDX-License-Identifier: MIT
"""The window managers the cases run under, how each is started, and what each needs worked
around before a case can trust it. A quirk of a window manager is handled here, not in a case.
"""

import os
import subprocess

from comum import Falha, espera, morre_com_o_pai, para

# How each starts, whether it takes away the buttons that a window's Motif hints leave out, and
# whether it needs a session bus. openbox and KWin keep minimise and maximise on every resizable
# window, whatever the hints say.
GERENCIADORES = {
    # An empty configuration home: openbox runs with Debian's own rc.xml.
    "openbox": {"comando": ["openbox", "--sm-disable"], "honra_motif": False, "barramento": False},
    # xfwm4 reads its settings through xfconf, on the session bus; without one it never manages
    # a window. It gets a bus of the test's own, not one that dbus-launch would leave behind.
    "xfwm4": {"comando": ["xfwm4", "--compositor=off", "--sm-client-disable"],
              "honra_motif": True, "barramento": True},
}


def honra_motif(gerenciador):
    return GERENCIADORES[gerenciador]["honra_motif"]


def inicia(tela):
    """Starts tela's window manager on its display, and returns once it answers requests."""
    # A window manager announces itself before it listens for events, and once in a while
    # openbox never gets there, so that a window mapped next is never managed. Only a window
    # manager that answers a request is used.
    for _ in range(3):
        if tenta_iniciar(tela):
            return
    raise Falha("%s does not answer" % tela.gerenciador)


def tenta_iniciar(tela):
    config = os.path.join(tela.pasta, "config")
    os.makedirs(config, exist_ok=True)
    extra = {"XDG_CONFIG_HOME": config}
    if GERENCIADORES[tela.gerenciador]["barramento"]:
        extra["DBUS_SESSION_BUS_ADDRESS"] = inicia_barramento(tela)
    with open(os.path.join(tela.pasta, tela.gerenciador + ".log"), "ab") as log:
        gerenciador = subprocess.Popen(
            GERENCIADORES[tela.gerenciador]["comando"],
            env=tela.ambiente(**extra), stdout=log, stderr=log,
            preexec_fn=morre_com_o_pai)
    tela.processos.append(gerenciador)
    # It sets up its desktops before it listens for events; then it must add one when asked.
    if espera(lambda: tela.gerenciador_pronto() and tela.desktops() > 0, 10):
        desktops = tela.desktops() + 1
        tela.roda("wmctrl", "-n", str(desktops))
        if espera(lambda: tela.desktops() == desktops, 10):
            return True
    para(tela.processos.pop())
    print("%s did not answer; starting it again" % tela.gerenciador, flush=True)
    return False


def inicia_barramento(tela):
    """A session bus for the window manager, stopped with the rest of tela; its address."""
    soquete = os.path.join(tela.pasta, "barramento")
    if os.path.exists(soquete):
        return "unix:path=" + soquete
    with open(os.path.join(tela.pasta, "dbus.log"), "ab") as log:
        tela.processos.append(subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--address=unix:path=" + soquete],
            stdout=log, stderr=log, preexec_fn=morre_com_o_pai))
    if not espera(lambda: os.path.exists(soquete), 10):
        raise Falha("the session bus did not start")
    return "unix:path=" + soquete
