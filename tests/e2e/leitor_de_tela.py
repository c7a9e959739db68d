# SPDX-License-Identifier: MIT
"""What a screen reader finds in the running mensagens, read through AT-SPI.

Run inside its own session bus (dbus-run-session), which starts the accessibility bus on
demand. It starts Xvfb and openbox and the program as the e2e cases do, with Qt's accessibility
bridge on, then reads the program's tree with pyatspi as Orca would, and two pages' text by line
and by the reading keys. A failing check keeps a screenshot, and the logs, under --falhas.

    dbus-run-session -- python3 leitor_de_tela.py --programa build/mensagens --assets assets
                        --falhas DIR
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib
from PIL import Image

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


# A second page for the text: chosen from Geral, its epigraph cites two verses.
OUTRA = 27
REFERENCIA_OUTRA = "Efésios, capítulo 6, versículos 1 e 2"


def bombeia(segundos, ate=lambda: False):
    """Runs the main loop, where pyatspi hands over events, for segundos or until ate holds."""
    contexto = GLib.MainContext.default()
    fim = time.monotonic() + segundos
    while time.monotonic() < fim and not ate():
        while contexto.iteration(False):
            pass
        time.sleep(0.02)
    return ate()


def escuro(imagem, caixa):
    """Whether the screenshot has the text's near-black ink inside caixa, (x, y, w, h)."""
    x, y, w, h = caixa
    recorte = imagem.crop((x, y, x + w, y + h))
    return any(max(p) < 100 for p in recorte.getdata())


def origem_da_figura(imagem):
    """The top-left corner of the page box's inside on the screenshot, or None."""
    pixels = imagem.load()
    largura, altura = imagem.size
    topo = next((y for y in range(altura) if pixels[largura // 2, y] == paginas.AZUL_CLARO), None)
    if topo is None:
        return None
    linhas = range(topo, min(altura, topo + 200), 7)
    esquerda = min((next((x for x in range(largura) if pixels[x, y] == paginas.AZUL_CLARO),
                         largura) for y in linhas), default=largura)
    return (esquerda, topo) if esquerda < largura else None


def caminha_o_texto(caso, tela, pagina, numero, referencia, escala):
    """The page's text by drawn line, in reading order, on its picture on the screen (drawn at
    natural size, on a screen of escala device pixels to the pixel); its reference said in words
    on the reference as drawn."""
    def falha(mensagem, passo):
        caso.verifica(False, "page %d: %s" % (numero, mensagem), tela.captura(),
                      "text-%d-%s" % (numero, passo))

    texto = pagina.queryText()
    tudo = texto.getText(0, -1)
    largura, altura = Image.open(paginas.figura(Caso.assets, numero)).size
    largura, altura = largura * escala, altura * escala
    imagem = tela.captura()
    # Where the picture is on the screen: the top-left corner of the page box's light blue, which
    # the picture's transparent margins leave showing. (Qt 6.4 misplaces the page object's own
    # box on a scaled screen, so it is not asked.)
    if not espera(lambda: origem_da_figura(imagem), 1):
        return falha("no page box on the screen", "page-box")
    figura = origem_da_figura(imagem) + (largura, altura)
    linhas, deslocamento, topo = [], 0, -1
    while deslocamento < texto.characterCount:
        linha, inicio, fim = texto.getTextAtOffset(deslocamento, pyatspi.TEXT_BOUNDARY_LINE_START)
        if inicio != deslocamento or fim <= inicio:
            return falha("the line at %d is [%d, %d) %r" % (deslocamento, inicio, fim, linha),
                         "line")
        x, y, w, h = texto.getRangeExtents(inicio, fim, pyatspi.DESKTOP_COORDS)
        if not (figura[0] <= x and x + w <= figura[0] + largura + escala and figura[1] <= y
                and y + h <= figura[1] + altura + escala):
            falha("line %d, %r, at %r, off the picture at %r" % (len(linhas), linha,
                                                                (x, y, w, h), figura), "extents")
        if y <= topo:
            falha("line %d, %r, at y %d, not below the one before, at %d"
                  % (len(linhas), linha, y, topo), "order")
        if not escuro(imagem, (x, y, w, h)):
            falha("no text drawn where line %d, %r, is said to be" % (len(linhas), linha),
                  "ink")
        topo = y
        linhas.append(linha)
        deslocamento = fim
    print("page %d: %d lines: %s" % (numero, len(linhas), " | ".join(map(repr, linhas[:5]))),
          flush=True)
    if "".join(linhas) != tudo or len(linhas) < 10:
        falha("the lines do not make up the text: %r" % linhas, "lines")
    if not linhas or linhas[0] != "%d. " % numero or linhas[1] != titulo(numero) + "\n":
        falha("the first lines are %r, not the number and the title" % linhas[:2], "title")

    onde = tudo.find(referencia)
    if onde < 0:
        return falha("no %r in the text" % referencia, "reference")
    caixas = [texto.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)
              for i in range(onde, onde + len(referencia))]
    esquerda = min(c[0] for c in caixas)
    direita = max(c[0] + c[2] for c in caixas)
    cima = min(c[1] for c in caixas)
    baixo = max(c[1] + c[3] for c in caixas)
    lados = [c[0] for c in caixas]
    # The reference ends the epigraph's last line, against the text column's right edge, 22
    # pixels in from the picture's; it is a short printed "(Ef 6:1-2)", not the line.
    fim_da_coluna = figura[0] + largura - 22 * escala
    if (abs(direita - fim_da_coluna) > 2 * escala or direita - esquerda > 120 * escala
            or lados != sorted(lados)):
        falha("the reference in words lies at x %d..%d, not on the drawn reference that ends at "
              "%d" % (esquerda, direita, fim_da_coluna), "reference")
    if not escuro(imagem, (esquerda, cima, direita - esquerda, baixo - cima)):
        falha("nothing drawn where the reference is said to be", "reference-ink")
    antes = texto.getCharacterExtents(onde - 2, pyatspi.DESKTOP_COORDS)
    if antes[0] + antes[2] > esquerda + escala:
        falha("the quotation's last character overlaps the reference", "reference")


def teclas_de_leitura(caso, tela, pagina, numero, movidas):
    """The reading keys move the caret by line, word and character, and back, each move told
    as object:text-caret-moved."""
    texto = pagina.queryText()
    tudo = texto.getText(0, -1)
    inicio_titulo = len(str(numero)) + 2
    # The title's first word ends where the first character that is no word stands.
    fim = inicio_titulo
    while tudo[fim].isalnum():
        fim += 1
    passos = (("Down", inicio_titulo), ("ctrl+Right", fim), ("Right", fim + 1), ("Left", fim),
              ("ctrl+Left", inicio_titulo), ("Up", 0))
    if texto.caretOffset != 0:
        caso.verifica(False, "page %d opened with its caret at %d" % (numero, texto.caretOffset))
    for tecla, esperado in passos:
        del movidas[:]
        tela.teclas(tecla)
        chegou = bombeia(5, lambda e=esperado: (pagina.name, e) in movidas)
        caso.verifica(chegou and texto.caretOffset == esperado,
                      "page %d, %s: caret at %d, caret moves told %r, not %d"
                      % (numero, tecla, texto.caretOffset, movidas, esperado), tela.captura(),
                      "caret-%d-%s" % (numero, tecla))


def texto(caso, tela, escala=1):
    """Two pages' text, read by line and by the reading keys, as a screen reader does; on a
    screen of escala device pixels to the pixel."""
    movidas = []

    def ouve(evento):
        movidas.append((evento.source.name, evento.detail1))

    with Programa(tela, DATA, QT_SCALE_FACTOR=str(escala)) as programa:
        os.environ["DISPLAY"] = tela.display
        app = espera_por(aplicativo, 30, "the program on the accessibility bus", caso, tela)
        tela.ativa(programa.moldura)
        pyatspi.Registry.registerEventListener(ouve, "object:text-caret-moved")
        try:
            for numero, referencia in ((DIA, REFERENCIA), (OUTRA, REFERENCIA_OUTRA)):
                nome = "%d. %s" % (numero, titulo(numero))
                if numero != DIA:
                    tela.teclas("alt+g")
                    espera_por(programa.menus_abertos, 5, "the Geral menu", caso, tela)
                    tela.teclas(*(["Down"] * (numero - 1) + ["Return"]))
                foco_unico(caso, tela, app, nome, "page %d" % numero)
                pagina = procura(app, lambda o, n=nome: o.name == n and
                                 o.getRole() == pyatspi.ROLE_IMAGE)
                caminha_o_texto(caso, tela, pagina, numero, referencia, escala)
                teclas_de_leitura(caso, tela, pagina, numero, movidas)
        finally:
            pyatspi.Registry.deregisterEventListener(ouve, "object:text-caret-moved")
        caso.verifica(programa.processo.poll() is None, "the program ended")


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
    resultados = [roda("leitor_de_tela", le), roda("leitor_de_tela_endereco", com_endereco),
                  roda("leitor_de_tela_texto", texto),
                  roda("leitor_de_tela_texto_2x", lambda caso, tela: texto(caso, tela, 2))]
    return 0 if all(resultados) else 1


if __name__ == "__main__":
    sys.exit(main())
