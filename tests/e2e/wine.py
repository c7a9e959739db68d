# SPDX-License-Identifier: MIT
"""Wine for the Windows build of mensagens: a prefix of the test's own, in the test's folder,
with its own wineserver, started before the program and stopped with the rest.

Debian's Wine 8 does not look in fonts-wine's folder, so the prefix gets a copy of those fonts;
without them Windows' standard dialog and menu fonts are missing and the menus have no text.
"""

import glob
import os
import re
import shutil
import subprocess

WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"
FONTES = "/usr/share/wine/fonts"


def e_windows(programa):
    return programa.lower().endswith(".exe")


def versao():
    """Wine's version as a tuple of numbers, (8, 0) for "wine-8.0 (Debian 8.0~repack-4)"."""
    saida = subprocess.run([WINE, "--version"], capture_output=True, text=True, timeout=30)
    achada = re.match(r"wine-(\d+(?:\.\d+)*)", saida.stdout.strip())
    return tuple(int(n) for n in achada.group(1).split(".")) if achada else ()


def compila(fonte, exe, *bibliotecas):
    """Builds a test's helper program, one C file of this folder, for Windows with MinGW-w64."""
    fonte = os.path.join(os.path.dirname(os.path.abspath(__file__)), fonte)
    subprocess.run(["x86_64-w64-mingw32-gcc-posix", "-municode", "-O2", "-o", exe, fonte,
                    *("-l" + b for b in bibliotecas)], check=True, timeout=120)


class PrefixoWine:
    """A Wine prefix made on first use, whose wineserver ends when the prefix is closed."""

    def __init__(self, pasta):
        self.pasta = os.path.join(pasta, "wine")
        self.pronto = False
        # Wine leaves the windows' frames to the window manager, whose title bar differs from the
        # one Windows reports to the program. With molduras_do_wine, set before the prefix is
        # made, Wine draws the frames itself, as Windows does: an X window is then the whole
        # window the program placed, frame included.
        self.molduras_do_wine = False

    def ambiente(self, env):
        env = dict(env)
        env.update(WINEPREFIX=self.pasta, WINEARCH="win64", WINEDEBUG="-all",
                   # Without these Wine offers, in a dialog, to download Mono and Gecko.
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        return env

    def prepara(self, env, log):
        """Makes the prefix and starts its wineserver, once; env has the test's display and no
        fake clock."""
        if self.pronto:
            return
        env = self.ambiente(env)
        os.makedirs(self.pasta, exist_ok=True)
        # Persistent until killed: the program's start does not wait for a new server, and no
        # wineserver outlives the test.
        subprocess.run([WINESERVER, "-p"], env=env, stdout=log, stderr=log, check=True,
                       timeout=30)
        subprocess.run([WINE, "wineboot", "--init"], env=env, stdout=log, stderr=log,
                       check=True, timeout=180)
        if self.molduras_do_wine:
            subprocess.run([WINE, "reg", "add", r"HKCU\Software\Wine\X11 Driver", "/v",
                            "Decorated", "/t", "REG_SZ", "/d", "N", "/f"], env=env, stdout=log,
                           stderr=log, check=True, timeout=60)
        destino = os.path.join(self.pasta, "drive_c", "windows", "Fonts")
        os.makedirs(destino, exist_ok=True)
        for fonte in glob.glob(os.path.join(FONTES, "*")):
            shutil.copy(fonte, destino)
        self.pronto = True

    def comando(self, programa, *argumentos):
        return [WINE, programa, *argumentos]

    def encerra(self, env):
        if os.path.isdir(self.pasta):
            subprocess.run([WINESERVER, "-k"], env=self.ambiente(env), capture_output=True,
                           timeout=30)
