# SPDX-License-Identifier: MIT
"""Drives the built mensagens under a real X server, as a person does.

Each case runs on an Xvfb of its own with a window manager (openbox, or the one --gerenciador
names), starts the program with its date set by libfaketime, types through xdotool, reads
windows through xprop and xwininfo, and compares screenshots with the committed pictures. A
program ending in .exe is the Windows build, run under Wine.

    e2e.py --programa build/mensagens --assets assets --falhas DIR [--gerenciador xfwm4] [case ...]
    e2e.py --lista

With no case named, it runs all those registered for the window manager, or for Windows. A case
this machine cannot run says why and is skipped; when every case run was skipped the status is
77, which CTest reports as a skip. A failing check keeps its screenshot under --falhas, and a failing case the logs of its X server,
window manager and program. --lista prints the CTest tests, one a line: the test's name, its
platform and its case; tests/e2e/CMakeLists.txt reads it.

The driver's modules: comum (waiting, failures, processes), tela and gerenciadores (the X
session and its window manager), programa and wine (the program under test), paginas (a page's
files), caso (checks, the register of cases, the runner), and the cases, in casos_*.py; a
case is registered where it is defined, with @roda_sob and the platforms it runs on.
"""

import glob
import importlib
import os
import sys

from caso import CASOS, argumentos, configura, roda
from comum import PULADO
from gerenciadores import GERENCIADORES
from programa import Programa
from wine import e_windows

# Each module of cases registers its cases as it is imported.
for modulo in sorted(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            "casos_*.py"))):
    importlib.import_module(os.path.basename(modulo)[:-3])


def prefixos(plataforma):
    """The prefix of a case's CTest name and that of its screenshots and logs. openbox, the first
    window manager, goes without its name."""
    if plataforma == "openbox":
        return "e2e_", ""
    if plataforma == "windows":
        return "windows_", "windows-"
    return "e2e_%s_" % plataforma, plataforma + "-"


def lista():
    for plataforma in (*GERENCIADORES, "windows"):
        for nome, (_, plataformas) in CASOS.items():
            if plataforma in plataformas:
                print(prefixos(plataforma)[0] + nome, plataforma, nome)


def main():
    if sys.argv[1:] == ["--lista"]:
        lista()
        return 0
    parser = argumentos(__doc__.split("\n")[0])
    parser.add_argument("--gerenciador", default="openbox", choices=sorted(GERENCIADORES),
                        help="the window manager (default openbox)")
    parser.add_argument("casos", nargs="*", metavar="case", help=", ".join(CASOS))
    args = parser.parse_args()
    for nome in args.casos:
        if nome not in CASOS:
            parser.error("unknown case %s" % nome)
    configura(args)
    plataforma = "windows" if e_windows(Programa.executavel) else args.gerenciador
    nomes = args.casos or [nome for nome, (_, plataformas) in CASOS.items()
                           if plataforma in plataformas]
    resultados = [roda(prefixos(plataforma)[1] + nome, CASOS[nome][0], args.gerenciador)
                  for nome in nomes]
    if False in resultados:
        return 1
    return PULADO if resultados and all(r is None for r in resultados) else 0


if __name__ == "__main__":
    sys.exit(main())
