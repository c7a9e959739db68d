# SPDX-License-Identifier: MIT
"""Drives the built mensagens under a real X server, as a person does.

Each case runs on an Xvfb of its own with a window manager, or a Wayland compositor nested in it
(openbox, or the one --plataforma names), starts the program with its date set by libfaketime,
types through xdotool, reads windows through xprop and xwininfo, and compares screenshots with
the committed pictures. A program ending in .exe is the Windows build, run under Wine.

    e2e.py --programa build/mensagens --assets assets --falhas DIR [--plataforma xfwm4] [case ...]
    e2e.py --lista

With no case named, it runs all those registered for the platform, or for Windows. A failing
check keeps its screenshot under --falhas, and a failing case the logs of its X server, window
manager or compositor, and program. --lista prints the CTest tests, one a line: the test's name,
its platform, its case, and "sozinho" for a test that must run alone, "junto" for one that may
run beside others; tests/e2e/CMakeLists.txt reads it.

The driver's modules: comum (waiting, failures, processes), tela and gerenciadores (the X
session and its window manager), compositores (the Wayland compositors), programa and wine (the
program under test), paginas (a page's files), caso (checks, the register of cases, the runner),
and the cases, in casos_*.py; a case is registered where it is defined, with @roda_sob and the
platforms it runs on.
"""

import glob
import importlib
import os
import sys

from caso import CASOS, argumentos, configura, roda
from compositores import COMPOSITORES
from gerenciadores import GERENCIADORES
from programa import Programa
from wine import e_windows

# Each module of cases registers its cases as it is imported.
for modulo in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            "casos_*.py"))):
    importlib.import_module(os.path.basename(modulo)[:-3])


def nomes(plataforma, caso):
    """The CTest name of a case on a platform, and the name of its screenshots and logs. openbox,
    the first window manager, goes without its name; a compositor's name follows the case's."""
    if plataforma == "openbox":
        return "e2e_" + caso, caso
    if plataforma == "windows":
        return "windows_" + caso, "windows-" + caso
    if plataforma in COMPOSITORES:
        return "e2e_%s_%s" % (caso, plataforma), "%s-%s" % (caso, plataforma)
    return "e2e_%s_%s" % (plataforma, caso), "%s-%s" % (plataforma, caso)


def lista():
    # A nested compositor renders in software and takes a core: its cases run alone, so that
    # their clicks and keys are not timed out by the rest of the suite.
    for plataforma in (*GERENCIADORES, *COMPOSITORES, "windows"):
        for nome, (_, plataformas) in CASOS.items():
            if plataforma in plataformas:
                print(nomes(plataforma, nome)[0], plataforma, nome,
                      "sozinho" if plataforma in COMPOSITORES else "junto")


def main():
    if sys.argv[1:] == ["--lista"]:
        lista()
        return 0
    parser = argumentos(__doc__.split("\n")[0])
    parser.add_argument("--plataforma", default="openbox",
                        choices=sorted([*GERENCIADORES, *COMPOSITORES]),
                        help="the window manager or nested compositor (default openbox)")
    parser.add_argument("casos", nargs="*", metavar="case", help=", ".join(CASOS))
    args = parser.parse_args()
    for nome in args.casos:
        if nome not in CASOS:
            parser.error("unknown case %s" % nome)
    configura(args)
    plataforma = "windows" if e_windows(Programa.executavel) else args.plataforma
    casos = args.casos or [nome for nome, (_, plataformas) in CASOS.items()
                           if plataforma in plataformas]
    resultados = [roda(nomes(plataforma, nome)[1], CASOS[nome][0], args.plataforma)
                  for nome in casos]
    return 0 if all(resultados) else 1


if __name__ == "__main__":
    sys.exit(main())
