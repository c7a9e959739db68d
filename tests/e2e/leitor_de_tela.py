# SPDX-License-Identifier: MIT
"""What a screen reader finds in the running mensagens, read through AT-SPI.

Run inside its own session bus (dbus-run-session), which starts the accessibility bus on
demand. It starts Xvfb and openbox and the program as the e2e cases do, with Qt's accessibility
bridge on, then reads the program's tree with pyatspi as Orca would. A failing check keeps a
screenshot, and the logs, under --falhas.

    dbus-run-session -- python3 leitor_de_tela.py --programa build/mensagens --assets assets
                        --falhas DIR
"""

import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

import paginas
from barramento import BarramentoA11y
from caso import Caso, argumentos, configura, roda
from comum import Falha, espera
from programa import Programa, textos_do_sobre

DIA = 15
DATA = "2027-03-%02d 10:00:00" % DIA
# Page 15's epigraph ends in a cut, "[…]", and cites "(1Co 5:7)"; a reader hears both in words.
REFERENCIA = "Primeira Epístola de Paulo aos Coríntios, capítulo 5, versículo 7"


def espera_por(condicao, segundos, oque, caso=None, tela=None):
    """Waits for condicao as espera does; a Falha when it never holds, with a screenshot when
    given the case and its screen."""
    valor = espera(condicao, segundos, 0.2)
    if not valor:
        captura = "; screenshot: " + caso.guarda(tela.captura(), "waiting") if caso else ""
        raise Falha("gave up waiting for " + oque + captura)
    return valor


def aplicativo():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "mensagens":
            return app
    return None


def procura(raiz, predicado):
    try:
        return pyatspi.findDescendant(raiz, predicado)
    except Exception:  # the tree changes while it is read
        return None


def focados(app):
    """The objects of the program that report the focused state."""
    try:
        return pyatspi.findAllDescendants(
            app, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
    except Exception:  # the tree changes while it is read
        return None


def descreve(objetos):
    return ["%s %r" % (o.getRoleName(), o.name) for o in objetos or []]


def foco_unico(caso, tela, app, nome, passo):
    """Checks that, within a few seconds, the one focused object is the one named nome."""
    def so_ele():
        lista = focados(app)
        return lista is not None and len(lista) == 1 and lista[0].name == nome
    if not espera(so_ele, 10, 0.2):
        caso.verifica(False, "%s: the focused objects are %s, not the one named %r"
                      % (passo, descreve(focados(app)), nome), tela.captura(),
                      "focus-" + passo.replace(" ", "-"))


def titulo(numero):
    """Page numero's title: the first line of its message."""
    with open(paginas.texto(Caso.assets, numero), encoding="utf-8") as f:
        return f.readline().strip()


def le(caso, tela):
    with open(paginas.texto(Caso.assets, DIA), encoding="utf-8") as f:
        linhas = [l for l in f.read().split("\n") if l]
    titulo_de_hoje, epigrafe, paragrafos = linhas[0], linhas[1], linhas[2:]

    def falha(mensagem, passo):
        caso.verifica(False, mensagem, tela.captura(), passo)

    def aguarda(condicao, segundos, oque):
        return espera_por(condicao, segundos, oque, caso, tela)

    with Programa(tela, DATA) as programa:
        os.environ["DISPLAY"] = tela.display
        app = aguarda(aplicativo, 30, "the program on the accessibility bus")

        # Today's page: its picture box, named by number and title, described by the message.
        nome = "%d. %s" % (DIA, titulo_de_hoje)
        pagina = aguarda(lambda: procura(app, lambda o: o.name == nome and
                                         o.getRole() == pyatspi.ROLE_IMAGE), 20, nome)
        # Held by the page's window, named as it is, a panel: a reader announces a window (a
        # frame) before its picture, by the same name.
        janela = pagina.parent
        if janela is None or janela.name != nome or janela.getRole() != pyatspi.ROLE_PANEL:
            falha("the page's picture is not held by the page's named panel: %r"
                  % (janela and (janela.getRoleName(), janela.name),), "page-window")
        descricao = pagina.description
        citacao = epigrafe[:epigrafe.rindex("”") + 1]
        falada = paginas.cortes_falados(citacao) + " " + REFERENCIA + "."
        if "[…]" not in citacao or not descricao.startswith(falada):
            falha("description does not open with the epigraph in words, %r: %r"
                  % (falada, descricao[:len(falada) + 20]), "description")
        if "[…]" in descricao:
            falha("a cut is left as a sign in the description", "description")
        for paragrafo in map(paginas.cortes_falados, paragrafos):
            if paragrafo not in descricao:
                falha("paragraph missing from the description: %r" % paragrafo[:60],
                      "description")
        if not pagina.getState().contains(pyatspi.STATE_FOCUSABLE):
            falha("the page cannot take focus", "focusable")

        # What a reader's tools meet in the tree: every object but the menu bar has a name, the
        # program describes itself, not by its file's path, and "Hoje", disabled, offers nothing
        # to do.
        sem_nome = pyatspi.findAllDescendants(
            app, lambda o: not o.name and o.getRole() != pyatspi.ROLE_MENU_BAR)
        if sem_nome:
            falha("unnamed objects in the tree: %s" % descreve(sem_nome), "unnamed")
        if not app.description or "/" in app.description:
            falha("the application describes itself as %r" % app.description, "description")
        hoje = procura(app, lambda o: o.name == "Hoje" and o.getRole() == pyatspi.ROLE_MENU_ITEM)
        if hoje is None or hoje.getState().contains(pyatspi.STATE_ENABLED):
            falha("Hoje is missing, or enabled on today's page", "hoje")
        else:
            try:
                acoes = [hoje.queryAction().getName(i) for i in range(hoje.queryAction().nActions)]
            except NotImplementedError:
                acoes = []
            if acoes:
                falha("disabled Hoje offers %r" % acoes, "hoje")

        # Other tools ask the program for all of an object's properties at once, and for the
        # application's language. Qt's bridge alone died on the first call at the latest.
        a11y = BarramentoA11y(programa.processo.pid)
        for vez in range(10):
            try:
                aplicacao = a11y.get_all("org.a11y.atspi.Application")
                raiz = a11y.get_all("org.a11y.atspi.Accessible")
            except GLib.Error as erro:
                falha("GetAll, call %d: %s" % (vez + 1, erro.message), "getall")
                break
            if aplicacao.get("ToolkitName") != "Qt" or raiz.get("Name") != "mensagens":
                falha("GetAll, call %d, answered %r and %r" % (vez + 1, aplicacao, raiz),
                      "getall")
                break
        # A Get that lacks the property's name is refused, not read past its end.
        try:
            a11y.chama(a11y.nome, a11y.RAIZ, a11y.PROPRIEDADES, "Get",
                       "org.a11y.atspi.Accessible", tipos="s")
            falha("Get with no property name was answered", "get")
        except GLib.Error as erro:
            if "InvalidArgs" not in erro.message:
                falha("Get with no property name: %s" % erro.message, "get")
        if programa.processo.poll() is not None:
            raise Falha("the program ended, with status %d, on GetAll or Get"
                        % programa.processo.returncode)
        if a11y.locale() != "pt_BR":
            falha("the application's locale is %r, not pt_BR" % a11y.locale(), "locale")

        # One object has focus at a time, and after every step that leaves the reader on a page
        # it is that page's picture box.
        tela.ativa(programa.moldura)
        foco_unico(caso, tela, app, nome, "start-up")
        for tecla in ("Tab", "shift+Tab"):
            tela.teclas(tecla)
            foco_unico(caso, tela, app, nome, tecla)
        escolhida = 12
        nome_escolhida = "%d. %s" % (escolhida, titulo(escolhida))
        tela.teclas("alt+g")
        aguarda(programa.menus_abertos, 5, "the Geral menu")
        tela.teclas(*(["Down"] * (escolhida - 1) + ["Return"]))
        foco_unico(caso, tela, app, nome_escolhida, "Geral item %d" % escolhida)
        tela.teclas("alt+g")
        aguarda(programa.menus_abertos, 5, "the Geral menu")
        # The drop-down is a menu, named as the menu bar shows it: a reader hears its name.
        if not aguarda(lambda: procura(app, lambda o: o.name == "Geral" and
                                       o.getRole() == pyatspi.ROLE_MENU), 5, "the Geral menu"):
            falha("the Geral drop-down is not a menu", "menu-role")
        tela.teclas("Escape", "Escape")
        foco_unico(caso, tela, app, nome_escolhida, "Escape from the menu bar")
        tela.teclas("alt+h")
        foco_unico(caso, tela, app, nome, "Hoje")

        # The About window's texts, opened from the menu as a reader does.
        tela.teclas("alt+u")
        aguarda(programa.menus_abertos, 5, "the Ajuda menu")
        tela.teclas("s")
        for texto in textos_do_sobre(Caso.assets):
            if not aguarda(lambda: procura(app, lambda o, t=texto: o.name == t), 20, texto[:40]):
                falha("About text not found: " + texto, "about-text")
        # The one focused object is inside the window, unnamed, with the window's texts for
        # "where am I", so that a reader's read-title finds the window among its ancestors; the
        # window says it is modal.
        foco_unico(caso, tela, app, "", "About opened")
        sobre = procura(app, lambda o: o.name == "Mensagens" and o.getRole() == pyatspi.ROLE_DIALOG)
        if sobre is None or not sobre.getState().contains(pyatspi.STATE_MODAL):
            falha("the About window does not say it is modal", "modal")
        foco = (focados(app) or [None])[0]
        if foco is None or foco.parent != sobre or \
                foco.description != "\n".join(textos_do_sobre(Caso.assets)):
            falha("the About's focused object is not inside it, described by its texts: %s"
                  % descreve([foco]), "about-focus")
        tela.teclas("alt+F4")
        if not espera(lambda: programa.sobre() is None, 10):
            falha("Alt+F4 left the About window open", "alt-f4")
        foco_unico(caso, tela, app, nome, "About closed")


def com_endereco(caso, tela):
    """Where the session names the accessibility bus in AT_SPI_BUS_ADDRESS, the program is
    found on it as anywhere else."""
    endereco = subprocess.run(
        ["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply=literal",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        check=True, capture_output=True, text=True, timeout=30).stdout.strip()
    with Programa(tela, DATA, AT_SPI_BUS_ADDRESS=endereco) as programa:
        os.environ["DISPLAY"] = tela.display
        app = espera_por(aplicativo, 30, "the program on the accessibility bus at " + endereco,
                         caso, tela)
        nome = "%d. %s" % (DIA, titulo(DIA))
        caso.verifica(procura(app, lambda o: o.name == nome), "no page %r in its tree" % nome,
                      tela.captura(), "address-page")
        caso.verifica(programa.processo.poll() is None, "the program ended")


def main():
    configura(argumentos(__doc__.split("\n")[0]).parse_args())
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    primeiro = roda("leitor_de_tela", le)
    return 0 if roda("leitor_de_tela_endereco", com_endereco) and primeiro else 1


if __name__ == "__main__":
    sys.exit(main())
