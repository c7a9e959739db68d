# SPDX-License-Identifier: MIT
"""What a Windows screen reader finds in the Windows build, under Wine: the program's UI
Automation tree and its focus changes, read from inside Wine by automacao_windows.c through UI
Automation's flat client functions (UiaNodeFromHandle, UiaNavigate, UiaGetPropertyValue,
UiaAddEvent), as a reader's tools read them.

Wine 8 cannot walk such a tree (its client side is stubs, and stepping into a Qt window's
children hangs), so the case runs from Wine 10 on, and says it is skipped below that. What no
Wine shows is what a reader does with UI Automation's patterns: Wine 10 can neither say whether
an element offers one (it has no answer for IsTextPatternAvailable) nor reach it
(UiaGetPatternProvider and TextPattern's functions are stubs), so a page's text is read here from
its FullDescription, and its TextPattern is required only where Wine can tell.
"""

import os
import queue
import subprocess
import threading
import time

import paginas
import wine
from caso import Caso, roda_sob
from comum import Falha, Pula, espera, para
from programa import TITULO, TITULO_SOBRE, textos_do_sobre

DIA = 14
DATA = "2027-03-%02d 10:00:00" % DIA
# Page 14's epigraph ends in a cut and cites "(Jo 4:23)"; a reader hears both in words.
REFERENCIA = "João, capítulo 4, versículo 23"
# The first Wine whose UI Automation client walks a Qt window's tree.
WINE_MINIMO = (10,)
# How long a focus change may take to reach the listener, and how long without one ends a key's
# changes.
LIMITE_DO_FOCO = 10
SOSSEGO = 1.0


def desfaz(campo):
    """A field of automacao.exe's output as the text it stands for."""
    partes = campo.split("\\\\")
    return "\\".join(p.replace("\\t", "\t").replace("\\n", "\n").replace("\\r", "\r")
                     for p in partes)


class Elemento:
    """An element of the tree: its depth, control type, name, states, HelpText and
    FullDescription."""

    def __init__(self, linha):
        campos = linha.split("\t")
        if len(campos) != 6 or not campos[0].isdigit():
            raise Falha("automacao.exe printed %r" % linha)
        self.profundidade = int(campos[0])
        self.tipo, self.nome = campos[1], desfaz(campos[2])
        self.estados = set(campos[3].split(",")) - {""}
        self.ajuda, self.descricao = desfaz(campos[4]), desfaz(campos[5])
        self.pai = None

    def __str__(self):
        texto = "%s%s %r [%s]" % ("  " * self.profundidade, self.tipo, self.nome,
                                  ", ".join(sorted(self.estados)))
        if self.ajuda:
            texto += " HelpText %r" % self.ajuda
        if self.descricao:
            resumo = self.descricao if len(self.descricao) <= 90 else \
                self.descricao[:60] + " … " + self.descricao[-25:]
            texto += " FullDescription (%d characters) %r" % (len(self.descricao), resumo)
        return texto


class Automacao:
    """automacao_windows.c, built for Windows and run in the case's Wine prefix."""

    def __init__(self, tela):
        self.tela = tela
        self.exe = os.path.join(tela.pasta, "automacao.exe")
        wine.compila("automacao_windows.c", self.exe, "oleaut32", "ole32")
        self.env = tela.wine.ambiente(tela.ambiente())

    def arvore(self, titulo):
        """The elements of the window titled titulo, in the order of a walk from the window
        down; an empty list when the window is not there."""
        try:
            resultado = subprocess.run(self.comando("arvore", titulo), env=self.env,
                                       capture_output=True, timeout=60)
        except subprocess.TimeoutExpired:
            raise Falha("reading the UI Automation tree of %r hung" % titulo) from None
        if resultado.returncode == 3:
            return []
        if resultado.returncode != 0:
            raise Falha("automacao.exe arvore %r ended with status %d: %s"
                        % (titulo, resultado.returncode,
                           resultado.stderr.decode(errors="replace")[-500:]))
        elementos = []
        for linha in resultado.stdout.decode("utf-8").splitlines():
            elemento = Elemento(linha)
            acima = [e for e in elementos if e.profundidade == elemento.profundidade - 1]
            elemento.pai = acima[-1] if acima else None
            elementos.append(elemento)
        return elementos

    def comando(self, *argumentos):
        return self.tela.wine.comando(self.exe, *argumentos)

    def ouve_foco(self, titulo):
        return OuvinteDeFoco(self, titulo)


class OuvinteDeFoco:
    """automacao.exe listening for the focus changes of a window and what belongs to it; each
    change arrives as (control type, name, (its parent's control type, name))."""

    def __init__(self, automacao, titulo):
        self.processo = subprocess.Popen(automacao.comando("foco", titulo),
                                         env=automacao.env, stdin=subprocess.PIPE,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.fila = queue.Queue()
        threading.Thread(target=self._le, daemon=True).start()
        try:
            primeira = self.fila.get(timeout=30)
        except queue.Empty:
            primeira = None
        if primeira != "pronto":
            para(self.processo)
            raise Falha("automacao.exe foco %r did not start listening (%r, status %r)"
                        % (titulo, primeira, self.processo.poll()))

    def _le(self):
        for linha in self.processo.stdout:
            linha = linha.decode("utf-8").rstrip("\r\n")
            if linha.startswith("foco\t"):
                _, tipo, nome, tipo_do_pai, nome_do_pai = linha.split("\t")
                self.fila.put((tipo, desfaz(nome), (tipo_do_pai, desfaz(nome_do_pai))))
            else:
                self.fila.put(linha)

    def mudancas(self, esperada):
        """The focus changes from now until the one expected, (control type, name), has come
        and none has followed for SOSSEGO seconds, or for LIMITE_DO_FOCO seconds when it never
        comes."""
        vistas = []
        fim = time.monotonic() + LIMITE_DO_FOCO
        while time.monotonic() < fim:
            veio = esperada in [v[:2] for v in vistas]
            try:
                vistas.append(self.fila.get(timeout=SOSSEGO if veio else 0.2))
            except queue.Empty:
                if veio:
                    break
        return vistas

    def __enter__(self):
        return self

    def __exit__(self, *erro):
        try:
            self.processo.communicate(b"fim\n", timeout=10)
        except subprocess.TimeoutExpired:
            para(self.processo)
        return False


def titulo(numero):
    with open(paginas.texto(Caso.assets, numero), encoding="utf-8") as f:
        return f.readline().strip()


def mostra(o_que, elementos):
    print("UI Automation tree of %s:" % o_que, flush=True)
    for elemento in elementos:
        print("  " + str(elemento), flush=True)


def confere_pagina(caso, elementos, passo):
    """The page, for a reader: one Image named "14. Igreja Livre" holding the focus, described by
    the whole message with its reference and cut in words, and no HelpText to read twice."""
    nome = "%d. %s" % (DIA, titulo(DIA))
    imagens = [e for e in elementos if e.nome == nome and e.tipo == "Image"]
    if not caso.verifica(len(imagens) == 1, "%s: %d Image elements named %r"
                         % (passo, len(imagens), nome)):
        return
    pagina = imagens[0]
    # The frame, the active window, says it has the focus too.
    focados = [str(e).strip() for e in elementos[1:] if "focused" in e.estados]
    caso.verifica(focados == [str(pagina).strip()], "%s: the focused elements in the frame are "
                  "%s, not the page alone" % (passo, focados))
    caso.verifica("focusable" in pagina.estados, "%s: the page cannot take focus" % passo)
    # Its text by line, word and character. Wine 10 cannot tell whether an element offers a
    # pattern; a Wine that can must find it.
    caso.verifica("-TextPattern" not in pagina.estados, "%s: the page offers no TextPattern, "
                  "so a reader cannot go through it by line, word and character" % passo)
    # Held by its window, a Pane of the same name that never takes the focus: a reader names
    # the window's kind, as it would a Window's, and the page's number and title are heard once,
    # with its picture.
    caso.verifica(pagina.pai is not None and (pagina.pai.tipo, pagina.pai.nome) == ("Pane", nome)
                  and not pagina.pai.estados & {"focusable", "focused"},
                  "%s: the page's Image is held by %s, not by an unfocusable Pane named %r"
                  % (passo, pagina.pai, nome))
    with open(paginas.texto(Caso.assets, DIA), encoding="utf-8") as f:
        linhas = [linha for linha in f.read().split("\n") if linha]
    epigrafe, paragrafos = linhas[1], linhas[2:]
    citacao = epigrafe[:epigrafe.rindex("”") + 1]
    falada = paginas.cortes_falados(citacao) + " " + REFERENCIA + "."
    descricao = pagina.descricao
    caso.verifica(descricao.startswith(falada), "%s: FullDescription does not open with the "
                  "epigraph in words, %r: %r" % (passo, falada, descricao[:len(falada) + 20]))
    faltam = [p[:50] for p in map(paginas.cortes_falados, paragrafos) if p not in descricao]
    caso.verifica(not faltam, "%s: paragraphs missing from FullDescription: %s" % (passo, faltam))
    caso.verifica("[…]" not in descricao and "(Jo 4:23)" not in descricao,
                  "%s: a sign a reader would spell out is left in FullDescription" % passo)
    caso.verifica(not pagina.ajuda, "%s: the page has a HelpText, which a reader hears besides "
                  "its description: %r" % (passo, pagina.ajuda[:80]))


@roda_sob("windows")
def automacao(caso, tela):
    """The tree and focus changes a Windows screen reader meets: the frame with its menu bar and
    the page, the focus through the menus by their keys, a page chosen in "Geral", "Hoje", and
    the About window, opened and closed."""
    versao = wine.versao()
    if versao < WINE_MINIMO:
        raise Pula("Wine %s cannot walk a UI Automation tree: its client side is stubs, and "
                   "stepping into a Qt window's children hangs. This case needs Wine %s or later "
                   "(Debian 13's)" % (".".join(map(str, versao)) or "of unknown version",
                                      ".".join(map(str, WINE_MINIMO))))
    leitor = Automacao(tela)
    pagina = ("Image", "%d. %s" % (DIA, titulo(DIA)))
    with caso.inicia(tela, DATA) as app:
        caso.mostra_pagina(app, DIA, "start")
        tela.ativa(app.moldura)
        elementos = espera(lambda: leitor.arvore(TITULO), 20, 0.5)
        if not elementos:
            raise Falha("no window titled %r for UI Automation" % TITULO)
        mostra("the frame", elementos)
        raiz = elementos[0]
        caso.verifica((raiz.tipo, raiz.nome) == ("Window", TITULO),
                      "the tree's root is %s, not the frame's Window" % raiz)
        barras = [e for e in elementos if e.tipo == "MenuBar"]
        if caso.verifica(len(barras) == 1, "%d menu bars in the frame" % len(barras)):
            itens = [e.nome for e in elementos if e.pai is barras[0]]
            caso.verifica(itens == ["Arquivo", "Geral", "Hoje", "Ajuda"],
                          "the menu bar holds %s" % itens)
        confere_pagina(caso, elementos, "start-up")

        # After each key, the focus changes a reader hears, and where the last one is: a reader
        # names what the focus newly enters. In the menus, exactly these: the item, in its Menu
        # named as the bar names it, which a reader says as the menu opens; the bar's item only
        # when the focus stays there; never the page, which would be read whole at every key.
        # Elsewhere, the last one, where the key leaves the reader.
        escolhida = 12
        geral, ajuda = ("Menu", "Geral"), ("Menu", "Ajuda")
        primeiro, segundo = ("MenuItem", titulo(1)), ("MenuItem", titulo(2))
        janela = ("Pane", pagina[1])
        passos = [
            (["alt+g"], [primeiro], True, geral),
            (["Down"], [segundo], True, geral),
            (["Up"], [primeiro], True, geral),
            (["Escape"], [("MenuItem", "Geral")], True, ("MenuBar", "")),
            (["Escape"], [pagina], True, janela),
            (["alt+g"] + ["Down"] * (escolhida - 1) + ["Return"],
             [("Image", "%d. %s" % (escolhida, titulo(escolhida)))], False,
             ("Pane", "%d. %s" % (escolhida, titulo(escolhida)))),
            (["alt+h"], [pagina], False, janela),
            (["alt+u"], [("MenuItem", "Sobre")], True, ajuda),
            # The About window, opened from its menu, named as the focus enters it, on the area
            # inside it that its texts describe.
            (["s"], [("Group", "")], False, ("Window", TITULO_SOBRE)),
        ]
        with leitor.ouve_foco(TITULO) as ouvinte:
            def foco(teclas, esperadas, exatas, dentro_de):
                tela.teclas(*teclas)
                vistas = ouvinte.mudancas(esperadas[-1])
                nome = "+".join(teclas)
                print("%s: focus %s" % (nome, vistas), flush=True)
                pares = [v[:2] for v in vistas]
                certas = pares == esperadas if exatas else pares[-1:] == esperadas
                if caso.verifica(certas, "%s: the focus went to %s, not to %s%s"
                                 % (nome, pares, "" if exatas else "… ", esperadas),
                                 tela.captura(), "focus-" + teclas[0]):
                    caso.verifica(vistas[-1][2] == dentro_de, "%s: the focus is in %s, not in %s"
                                  % (nome, vistas[-1][2], dentro_de))

            for passo in passos:
                foco(*passo)
            # Described by its texts in reading order, each of them an element of its own.
            sobre = leitor.arvore(TITULO_SOBRE)
            mostra("the About window", sobre)
            if caso.verifica(sobre, "no About window for UI Automation", tela.captura(),
                             "about"):
                # Its texts heard once, where the focus is.
                textos = textos_do_sobre(Caso.assets)
                descritos = [e for e in sobre if e.descricao]
                caso.verifica([(e.descricao, "focused" in e.estados) for e in descritos]
                              == [("\n".join(textos), True)],
                              "the About window's texts are described by %s, not by the focused "
                              "element alone" % [str(e).strip() for e in descritos])
                faltam = [t[:40] for t in textos if t not in [e.nome for e in sobre]]
                caso.verifica(not faltam, "About texts without an element: %s" % faltam)
            # Closed, it gives the focus back to the page.
            foco(["alt+F4"], [pagina], False, janela)
        confere_pagina(caso, leitor.arvore(TITULO), "after the About window")
