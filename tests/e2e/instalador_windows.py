# SPDX-License-Identifier: MIT
"""The Windows installer under Wine, as a reader's machine takes it: a silent install per machine
into Program Files with a Start-menu entry and an Apps & features entry; the installed program
shows today's page; a silent uninstall takes it all away again.

    instalador_windows.py --instalador build-windows/mensagens-1.0.0.0-win64.exe --assets assets
                          --falhas DIR
"""

import os
import subprocess
import sys

from caso import argumentos, configura, roda
from comum import espera
from programa import Programa

CHAVE = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mensagens"
VERSAO = "1.0.0.0"


def registro(tela, chave):
    """The values of a registry key as {name: data}, or None when the key is missing."""
    env = tela.wine.ambiente(tela.ambiente())
    resultado = subprocess.run(tela.wine.comando("reg", "query", chave), env=env,
                               capture_output=True, timeout=60)
    if resultado.returncode != 0:
        return None
    valores = {}
    for linha in resultado.stdout.decode("utf-8", errors="replace").splitlines():
        partes = linha.strip().split(None, 2)
        if len(partes) >= 2 and partes[1].startswith("REG_"):
            valores[partes[0]] = partes[2] if len(partes) == 3 else ""
    return valores


def roda_windows(tela, *comando, limite=120):
    env = tela.wine.ambiente(tela.ambiente())
    with open(os.path.join(tela.pasta, "instalador.log"), "ab") as log:
        return subprocess.run(tela.wine.comando(*comando), env=env, stdout=log, stderr=log,
                              timeout=limite).returncode


def instala_e_desinstala(caso, tela, instalador):
    with open(os.path.join(tela.pasta, "wine.log"), "ab") as log:
        tela.wine.prepara(tela.ambiente(), log)
    drive_c = os.path.join(tela.wine.pasta, "drive_c")
    pasta = os.path.join(drive_c, "Program Files", "Mensagens")
    atalho = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu",
                          "Programs", "Mensagens", "Mensagens.lnk")

    status = roda_windows(tela, instalador, "/S")
    caso.verifica(status == 0, "the silent install ended with status %d" % status)
    programa = os.path.join(pasta, "mensagens.exe")
    if not caso.verifica(os.path.isfile(programa), "no mensagens.exe in Program Files/Mensagens "
                         "after the install (it holds %s)"
                         % (sorted(os.listdir(pasta)) if os.path.isdir(pasta) else "nothing")):
        return
    caso.verifica(os.path.isfile(atalho), "no Start-menu entry Mensagens.lnk for all users")
    valores = registro(tela, CHAVE) or {}
    caso.verifica(valores.get("DisplayName") == "Mensagens",
                  "Apps & features shows %r, not Mensagens" % valores.get("DisplayName"))
    caso.verifica(valores.get("DisplayVersion") == VERSAO,
                  "Apps & features gives the version %r" % valores.get("DisplayVersion"))
    caso.verifica("mensagens.exe" in valores.get("DisplayIcon", ""),
                  "Apps & features takes its icon from %r" % valores.get("DisplayIcon"))
    caso.verifica("Uninstall.exe" in valores.get("UninstallString", ""),
                  "Apps & features has no uninstaller: %r" % valores.get("UninstallString"))

    # The installed program, as the Start menu starts it.
    Programa.executavel = programa
    with caso.inicia(tela) as app:
        caso.mostra_pagina(app, 15, "installed")

    # The uninstaller copies itself away and returns at once; its copy removes the folder.
    status = roda_windows(tela, os.path.join(pasta, "Uninstall.exe"), "/S")
    caso.verifica(status == 0, "the silent uninstall ended with status %d" % status)
    caso.verifica(espera(lambda: not os.path.exists(pasta), 60),
                  "Program Files/Mensagens is still there after the uninstall, with %s"
                  % (sorted(os.listdir(pasta)) if os.path.isdir(pasta) else "nothing"))
    caso.verifica(espera(lambda: not os.path.exists(os.path.dirname(atalho)), 30),
                  "the Start-menu folder is still there after the uninstall")
    caso.verifica(registro(tela, CHAVE) is None,
                  "the Apps & features entry is still there after the uninstall")


def main():
    parser = argumentos(__doc__.split("\n")[0], programa=False)
    parser.add_argument("--instalador", required=True)
    args = parser.parse_args()
    configura(args)
    instalador = os.path.abspath(args.instalador)
    passou = roda("windows-instalador",
                  lambda caso, tela: instala_e_desinstala(caso, tela, instalador))
    return 0 if passou else 1


if __name__ == "__main__":
    sys.exit(main())
