# SPDX-License-Identifier: MIT
"""The Windows installer under Wine, as a reader's machine takes it. Its version record is the
program file's, and the uninstaller's its own. Over an older version, installed first, a reader
installs it page by page: every page and message speaks Brazilian Portuguese only, formally, with
decimal commas, the folder page shows the installed copy's folder as it is, nothing asks about the
older copy, the Finish page starts the program and puts a shortcut on the desktop when asked. The
result is one Start-menu entry and no uninstall shortcut, a complete Apps & features entry, and
the installed program shows today's page. Installing again, page by page or silently, keeps the
desktop shortcut there was, and the Finish page's box says so. Uninstalling, page by page and
then silently after a silent install, leaves no file, shortcut or registry key behind.

    instalador_windows.py --instalador build-windows/mensagens-1.0.0.0-win64.exe --assets assets
                          --falhas DIR [--capturas DIR] [--dpi 144]

The older version is the same build packed again by CPack as version 0.9.0.0. --capturas keeps a
screenshot of every page there; --dpi sets Wine's screen density (96 is 100 %).
"""

import os
import re
import subprocess
import sys

from caso import argumentos, configura, roda
from comum import espera
from programa import Programa
from wine import compila

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "packaging", "tests"))
from recursos_exe import registro_de_versao  # noqa: E402

CHAVE = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mensagens"
VERSAO = "1.0.0.0"
ANTERIOR = "0.9.0.0"
INSTALACAO = "Instalação do Mensagens"
DESINSTALACAO = "Desinstalação do Mensagens"
TITULO_DO_PROGRAMA = "Trevania"
# Words of NSIS's English pages and messages, none of which a Portuguese page has.
INGLES = re.compile(r"\b(Next|Back|Cancel|Install|Installing|Uninstall|Finish|Close|Browse|"
                    r"Welcome|Setup|Completing|Click|Destination|Space|Show details|Completed|"
                    r"already|Nullsoft|Run|Create|shortcut|desktop|Please|Choose|folder|"
                    r"Do you want)\b")
# NSIS's stock Brazilian strings of some versions: informal words, and sizes with a decimal point.
INFORMAL = re.compile(r"\b(pra|pro|pras|pros)\b|\d\.\d ?[KMG]B", re.I)
ATALHO = "Criar um atalho na área de trabalho"
EXECUTAR = "Executar o Mensagens"
PASTA = r"C:\Program Files\Mensagens"
CHAVES_DO_REGISTRO = ("ProductName", "CompanyName", "FileDescription", "FileVersion",
                      "ProductVersion")


def registro(tela, chave):
    """The values of a registry key as {name: (type, data)}, or None when the key is missing."""
    env = tela.wine.ambiente(tela.ambiente())
    resultado = subprocess.run(tela.wine.comando("reg", "query", chave), env=env,
                               capture_output=True, timeout=60)
    if resultado.returncode != 0:
        return None
    valores = {}
    for linha in resultado.stdout.decode("utf-8", errors="replace").splitlines():
        partes = linha.strip().split(None, 2)
        if len(partes) >= 2 and partes[1].startswith("REG_"):
            valores[partes[0]] = (partes[1], partes[2] if len(partes) == 3 else "")
    return valores


def roda_windows(tela, *comando, limite=120):
    env = tela.wine.ambiente(tela.ambiente())
    with open(os.path.join(tela.pasta, "instalador.log"), "ab") as log:
        return subprocess.run(tela.wine.comando(*comando), env=env, stdout=log, stderr=log,
                              timeout=limite).returncode


def inicia_windows(tela, *comando):
    env = tela.wine.ambiente(tela.ambiente())
    log = open(os.path.join(tela.pasta, "instalador.log"), "ab")
    return subprocess.Popen(tela.wine.comando(*comando), env=env, stdout=log, stderr=log)


class Janelas:
    """The texts and buttons of Windows dialogs, through janelas_windows.c built for Windows."""

    def __init__(self, tela):
        self.tela = tela
        self.exe = os.path.join(tela.pasta, "janelas.exe")
        compila("janelas_windows.c", self.exe)

    def _roda(self, *argumentos):
        """Its output and status; on a machine under load a call may hang in Wine, and is then
        taken as having found nothing."""
        env = self.tela.wine.ambiente(self.tela.ambiente())
        try:
            resultado = subprocess.run(self.tela.wine.comando(self.exe, *argumentos), env=env,
                                       capture_output=True, timeout=30)
        except subprocess.TimeoutExpired:
            return b"", 1
        return resultado.stdout, resultado.returncode

    def textos(self, titulo):
        """(class, text) of every visible window of the dialogs titled with titulo."""
        saida = self._roda("lista", titulo)[0].decode("utf-8", errors="replace")
        return [tuple(campo.strip() for campo in linha.split("\t", 1))
                for linha in saida.splitlines() if "\t" in linha]

    def clica(self, titulo, botao):
        return self._roda("clica", titulo, botao)[1] == 0

    def fecha(self, titulo):
        return self._roda("fecha", titulo)[1] == 0

    def marcada(self, titulo, caixa):
        return self._roda("marcada", titulo, caixa)[1] == 0


class Paginas:
    """Walks a reader through the pages of an installer or uninstaller."""

    def __init__(self, caso, tela, janelas, capturas, prefixo):
        self.caso, self.tela, self.janelas = caso, tela, janelas
        self.capturas, self.prefixo = capturas, prefixo
        self.numero = 0

    def espera_pagina(self, titulo, botao, nome):
        """Waits for the page whose button botao is there; checks that every text on the screen
        of a dialog named like the program is Portuguese, in the program's register; keeps its
        screenshot. Returns the texts, [] when the page did not come."""
        achados = []

        def chegou():
            achados[:] = self.janelas.textos("Mensagens")
            return any(classe == "Button" and texto == botao for classe, texto in achados)
        if not self.caso.verifica(espera(chegou, 60, 0.5),
                                  "%s: no page with the button %r; on the screen: %s"
                                  % (nome, botao, achados), self.tela.captura(), nome):
            return []
        self.numero += 1
        captura = self.tela.captura()
        if self.capturas:
            os.makedirs(self.capturas, exist_ok=True)
            captura.save(os.path.join(self.capturas, "%s-%02d-%s.png"
                                      % (self.prefixo, self.numero, nome)))
        ingles = [texto for _, texto in achados if INGLES.search(texto)]
        self.caso.verifica(not ingles, "%s: English on the page: %s" % (nome, ingles),
                           captura, nome)
        informais = [texto for _, texto in achados if INFORMAL.search(texto)]
        self.caso.verifica(not informais, "%s: not the program's register: %s"
                           % (nome, informais), captura, nome)
        titulos = {texto for classe, texto in achados if classe == "#32770"}
        self.caso.verifica(titulos == {titulo}, "%s: the dialogs on the screen are %s, not %r"
                           % (nome, sorted(titulos), titulo), captura, nome)
        return achados

    def avanca(self, titulo, botao, nome):
        # The uninstaller shows "Fechar" greyed while it works, and enables it once done; on a
        # busy machine that takes a while.
        return self.espera_pagina(titulo, botao, nome) and self.caso.verifica(
            espera(lambda: self.janelas.clica(titulo, botao), 60, 0.5),
            "%s: could not press %r" % (nome, botao))


def confere_registro(caso, quem, arquivo, programa, descricao):
    """The version record of the installer's or the uninstaller's file (quem) has the program
    file's product, company and versions, its own description (descricao, on the program's)
    and its own file name."""
    chaves = CHAVES_DO_REGISTRO + ("OriginalFilename",)
    fixos, textos = registro_de_versao(arquivo, chaves)
    fixos_programa, textos_programa = registro_de_versao(programa, chaves)
    caso.verifica(fixos is not None and fixos == fixos_programa,
                  "the %s's fixed versions are %s, the program file's %s"
                  % (quem, fixos, fixos_programa))
    for chave in ("ProductName", "CompanyName", "FileVersion", "ProductVersion"):
        caso.verifica(textos[chave] and textos[chave] == textos_programa[chave],
                      "the %s's %s is %r, the program file's %r"
                      % (quem, chave, textos[chave], textos_programa[chave]))
    esperados = {"FileDescription": descricao % textos_programa["FileDescription"],
                 "OriginalFilename": os.path.basename(arquivo)}
    for chave, esperado in esperados.items():
        caso.verifica(textos[chave] == esperado, "the %s's %s is %r, not %r"
                      % (quem, chave, textos[chave], esperado))


def instalador_anterior(tela, instalador):
    """The same build packed again by CPack as an older version."""
    pasta = os.path.join(tela.pasta, "anterior")
    nome = "mensagens-%s-win64" % ANTERIOR
    with open(os.path.join(tela.pasta, "cpack.log"), "ab") as log:
        subprocess.run(["cpack", "-G", "NSIS", "--config",
                        os.path.join(os.path.dirname(instalador), "CPackConfig.cmake"),
                        "-B", pasta, "-D", "CPACK_PACKAGE_VERSION=" + ANTERIOR,
                        "-D", "CPACK_PACKAGE_FILE_NAME=" + nome],
                       stdout=log, stderr=log, check=True, timeout=300)
    return os.path.join(pasta, nome + ".exe")


class Instalacao:
    """Where an installation leaves its files and shortcuts in the prefix."""

    def __init__(self, tela):
        drive_c = os.path.join(tela.wine.pasta, "drive_c")
        self.pasta = os.path.join(drive_c, "Program Files", "Mensagens")
        self.programa = os.path.join(self.pasta, "mensagens.exe")
        self.menu = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu",
                                 "Programs")
        self.atalho = os.path.join(self.menu, "Mensagens.lnk")
        self.area_de_trabalho = os.path.join(drive_c, "users", "Public", "Desktop",
                                             "Mensagens.lnk")

    def atalhos_no_menu(self):
        return sorted(os.path.relpath(os.path.join(raiz, nome), self.menu)
                      for raiz, _, nomes in os.walk(self.menu) for nome in nomes
                      if nome.lower().endswith(".lnk"))

    def tamanho_kib(self):
        return sum(os.path.getsize(os.path.join(raiz, nome))
                   for raiz, _, nomes in os.walk(self.pasta) for nome in nomes) / 1024


def confere_instalada(caso, tela, lugar, versao, area_de_trabalho):
    caso.verifica(os.path.isfile(lugar.programa), "no mensagens.exe in Program Files/Mensagens "
                  "after the install (it holds %s)"
                  % (sorted(os.listdir(lugar.pasta)) if os.path.isdir(lugar.pasta) else "nothing"))
    caso.verifica(lugar.atalhos_no_menu() == ["Mensagens.lnk"],
                  "the Start menu holds %s, not the one entry Mensagens.lnk"
                  % lugar.atalhos_no_menu())
    caso.verifica(os.path.isfile(lugar.area_de_trabalho) == area_de_trabalho,
                  "the desktop shortcut is %s" % ("missing" if area_de_trabalho else "there"))
    valores = registro(tela, CHAVE) or {}
    esperados = {
        "DisplayName": ("REG_SZ", "Mensagens"),
        "DisplayVersion": ("REG_SZ", versao),
        "Publisher": ("REG_SZ", "Os autores de mensagens"),
        "DisplayIcon": ("REG_SZ", r"C:\Program Files\Mensagens\mensagens.exe"),
        "InstallLocation": ("REG_SZ", r"C:\Program Files\Mensagens"),
        "UninstallString": ("REG_SZ", r'"C:\Program Files\Mensagens\desinstalar.exe"'),
        "QuietUninstallString": ("REG_SZ", r'"C:\Program Files\Mensagens\desinstalar.exe" /S'),
        "NoModify": ("REG_DWORD", "0x1"),
        "NoRepair": ("REG_DWORD", "0x1"),
    }
    for nome, esperado in esperados.items():
        caso.verifica(valores.get(nome) == esperado, "Apps & features has %s = %s, not %s"
                      % (nome, valores.get(nome), esperado))
    tipo, tamanho = valores.get("EstimatedSize", ("", "0"))
    kib = lugar.tamanho_kib()
    caso.verifica(tipo == "REG_DWORD" and abs(int(tamanho, 16) - kib) <= max(4, kib / 100),
                  "Apps & features gives the size %s %s, the folder holds %.0f KiB"
                  % (tipo, tamanho, kib))
    # The program has no page on the web to point at.
    caso.verifica("URLInfoAbout" not in valores, "Apps & features points at %s"
                  % (valores.get("URLInfoAbout"),))


def confere_removida(caso, tela, lugar, como):
    caso.verifica(espera(lambda: not os.path.exists(lugar.pasta), 60),
                  "%s: Program Files/Mensagens is still there, with %s" % (
                      como, sorted(os.listdir(lugar.pasta)) if os.path.isdir(lugar.pasta)
                      else "nothing"))
    caso.verifica(not lugar.atalhos_no_menu(), "%s: the Start menu still holds %s"
                  % (como, lugar.atalhos_no_menu()))
    caso.verifica(not os.path.exists(lugar.area_de_trabalho),
                  "%s: the desktop shortcut is still there" % como)
    caso.verifica(registro(tela, CHAVE) is None,
                  "%s: the Apps & features entry is still there" % como)
    caso.verifica(registro(tela, r"HKLM\Software\Os autores de mensagens") is None,
                  "%s: HKLM\\Software\\Os autores de mensagens is left behind" % como)


def instala_pagina_a_pagina(caso, tela, janelas, paginas, instalador, tinha_atalho):
    """Installs over an installed copy page by page. The folder page shows the copy's folder as
    the registry has it, and the space in megabytes with a decimal comma; the Finish page's box
    is ticked when there is a desktop shortcut. With none, the reader ticks it and leaves
    "Executar o Mensagens" ticked; with one, leaves the box and unticks "Executar"."""
    processo = inicia_windows(tela, instalador)
    try:
        pasta = (paginas.avanca(INSTALACAO, "Próximo >", "boas-vindas") and
                 paginas.espera_pagina(INSTALACAO, "Instalar", "pasta"))
        if pasta:
            caixas = [texto for classe, texto in pasta if classe == "Edit"]
            caso.verifica(caixas == [PASTA], "the folder page shows %s, not %r" % (caixas, PASTA))
            espacos = [texto for _, texto in pasta if texto.startswith("Espaço")]
            caso.verifica(len(espacos) == 2 and all(re.fullmatch(
                r"Espaço (necessário|disponível): \d+,\d [KMG]B", e) for e in espacos),
                "the folder page gives the space as %s" % espacos)
            caso.verifica(janelas.clica(INSTALACAO, "Instalar"), "could not press Instalar")
        if pasta and paginas.espera_pagina(INSTALACAO, "Concluir", "conclusao"):
            marcada = janelas.marcada(INSTALACAO, ATALHO)
            caso.verifica(marcada == tinha_atalho, "the desktop shortcut box is %s, with %s"
                          % ("ticked" if marcada else "not ticked",
                             "a shortcut there" if tinha_atalho else "none"), tela.captura(),
                          "conclusao-atalho")
            if tinha_atalho:
                caso.verifica(janelas.clica(INSTALACAO, EXECUTAR), "no %r to untick" % EXECUTAR)
            else:
                caso.verifica(janelas.clica(INSTALACAO, ATALHO),
                              "the Finish page has no desktop shortcut to tick")
                paginas.espera_pagina(INSTALACAO, "Concluir", "conclusao-com-atalho")
            caso.verifica(janelas.clica(INSTALACAO, "Concluir"), "could not press Concluir")
        caso.verifica(processo.wait(timeout=60) == 0, "the installer ended with status %s"
                      % processo.returncode)
    finally:
        if processo.poll() is None:
            processo.kill()


def instala_e_desinstala(caso, tela, instalador, capturas, dpi):
    confere_registro(caso, "installer", instalador,
                     os.path.join(os.path.dirname(instalador), "mensagens.exe"),
                     "Instalação de %s")
    with open(os.path.join(tela.pasta, "wine.log"), "ab") as log:
        tela.wine.prepara(tela.ambiente(), log)
    if dpi != 96:
        roda_windows(tela, "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                     "/t", "REG_DWORD", "/d", str(dpi), "/f")
    lugar = Instalacao(tela)
    janelas = Janelas(tela)

    # An older version, installed silently.
    status = roda_windows(tela, instalador_anterior(tela, instalador), "/S")
    caso.verifica(status == 0, "the silent install of %s ended with status %d" % (ANTERIOR, status))
    caso.verifica((registro(tela, CHAVE) or {}).get("DisplayVersion", ("", ""))[1] == ANTERIOR,
                  "version %s did not install" % ANTERIOR)

    # This version over it, page by page: nothing asks about the older copy, which had no desktop
    # shortcut; ticking the box makes one, and "Executar o Mensagens" starts the program.
    instala_pagina_a_pagina(caso, tela, janelas, Paginas(caso, tela, janelas, capturas,
                                                         "%d-instalacao" % dpi),
                            instalador, tinha_atalho=False)
    caso.verifica(espera(lambda: janelas.textos(TITULO_DO_PROGRAMA), 30),
                  "the Finish page did not start the program", tela.captura(), "executar")
    janelas.fecha(TITULO_DO_PROGRAMA)
    caso.verifica(espera(lambda: not janelas.textos(TITULO_DO_PROGRAMA), 30),
                  "the program started by the installer did not close")
    confere_instalada(caso, tela, lugar, VERSAO, area_de_trabalho=True)
    confere_registro(caso, "uninstaller", os.path.join(lugar.pasta, "desinstalar.exe"),
                     lugar.programa, "Desinstalação de %s")

    # The installed program, as the Start menu starts it.
    Programa.executavel = lugar.programa
    with caso.inicia(tela) as app:
        caso.mostra_pagina(app, 15, "installed")

    # Again over it, page by page: the box is ticked, and the reader who just finishes keeps the
    # shortcut.
    instala_pagina_a_pagina(caso, tela, janelas, Paginas(caso, tela, janelas, capturas,
                                                         "%d-reinstalacao" % dpi),
                            instalador, tinha_atalho=True)
    confere_instalada(caso, tela, lugar, VERSAO, area_de_trabalho=True)

    # Uninstalling, page by page. The uninstaller copies itself away and returns at once.
    paginas = Paginas(caso, tela, janelas, capturas, "%d-desinstalacao" % dpi)
    status = roda_windows(tela, os.path.join(lugar.pasta, "desinstalar.exe"))
    caso.verifica(status == 0, "the uninstaller ended with status %d" % status)
    if paginas.avanca(DESINSTALACAO, "Desinstalar", "confirmacao"):
        paginas.avanca(DESINSTALACAO, "Fechar", "conclusao")
    confere_removida(caso, tela, lugar, "after the uninstall")

    # Silently, without and with the desktop shortcut; a plain silent install over one that has
    # the shortcut keeps it.
    for instalacoes, area_de_trabalho in (([("/S",)], False),
                                          ([("/S", "/AREADETRABALHO"), ("/S",)], True)):
        for opcoes in instalacoes:
            status = roda_windows(tela, instalador, *opcoes)
            caso.verifica(status == 0, "the silent install %s ended with status %d"
                          % (" ".join(opcoes), status))
            confere_instalada(caso, tela, lugar, VERSAO, area_de_trabalho)
        status = roda_windows(tela, os.path.join(lugar.pasta, "desinstalar.exe"), "/S")
        caso.verifica(status == 0, "the silent uninstall ended with status %d" % status)
        confere_removida(caso, tela, lugar, "after the silent uninstall")


def main():
    parser = argumentos(__doc__.split("\n")[0], programa=False)
    parser.add_argument("--instalador", required=True)
    parser.add_argument("--capturas")
    parser.add_argument("--dpi", type=int, default=96)
    args = parser.parse_args()
    configura(args)
    instalador = os.path.abspath(args.instalador)
    capturas = os.path.abspath(args.capturas) if args.capturas else None
    passou = roda("windows-instalador",
                  lambda caso, tela: instala_e_desinstala(caso, tela, instalador, capturas,
                                                          args.dpi))
    return 0 if passou else 1


if __name__ == "__main__":
    sys.exit(main())
