# SPDX-License-Identifier: MIT
"""What a blind reader hears from mensagens under the Orca screen reader.

Under Xvfb and openbox, in a private home and session (sessao_orca.py), the reader starts the
program on the 19th and goes through it by the keys: Tab and Shift+Tab on the page, the menus by
their arrows and left with Escape, F10 into the menus and out again, a message from "Geral",
"Hoje", the About window opened, asked "where am I" and its title, and closed with Alt+F4, and at
last twenty brisk turns in and out of a menu. In the menus Orca must say the item each key lands
on, and the menu's name when the key enters another menu, and nothing of the page; back on the
page it must have read the open page once, its name once and its whole message, the epigraph's
reference and cuts in words, and must be left on it; it never names an unnamed container; and it
keeps within a second of the keys. With --leitura the reader instead reads today's page as a
document: by line (Down), word (Ctrl+Right, Ctrl+Left) and character (Left, Right), Say All from
there, then by Orca's flat review, line after line and back. Each step's speech is printed.

    python3 orca_fala.py --programa build/mensagens --assets assets --falhas DIR [--leitura]
"""

import re
import sys
import time

import paginas
import sessao_orca
from caso import Caso, argumentos, configura, roda
from comum import Falha, espera
from programa import Programa, textos_do_sobre

DATA = "2027-03-19 10:00:00"
HOJE = 19
ESCOLHIDA = 12
# The epigraphs' references of pages HOJE and ESCOLHIDA as a reader says them; page 12's also
# opens with a cut, "[…]".
REFERENCIAS = {
    HOJE: "Segunda Epístola de Paulo a Timóteo, capítulo 3, versículo 12",
    ESCOLHIDA: "Lucas, capítulo 12, versículo 15",
}
# Moving through the menus from "Geral" by the keys: the menu each key enters, if another, and the
# item it lands on ("Hoje", disabled, is passed over).
PELOS_MENUS = (("Right", "Ajuda", "Sobre"), ("Right", "Arquivo", "Sair"),
               ("Left", "Ajuda", "Sobre"), ("Left", "Geral", "Brilhe a Sua Luz"),
               ("End", None, "Palavras"), ("Home", None, "Brilhe a Sua Luz"))
MENUS = ("Arquivo", "Geral", "Ajuda")
# Brisk turns in and out of a menu: how many, the time from one key to the next, and how far
# behind the keys Orca may fall, in seconds.
VOLTAS, RITMO, ATRASO = 20, 0.15, 1.0
# What Orca says of a container that has no name: its role alone.
SEM_NOME = re.compile(r"^(layered pane|frame|filler|panel|internal frame|window)\.?$")


def junta(falas):
    return " ".join(" ".join(falas).split())


def resumo(fala):
    """An utterance as the log shows it: a long one by its ends and its length."""
    fala = " ".join(fala.split())
    if len(fala) <= 100:
        return repr(fala)
    return "%r … %r (%d characters)" % (fala[:70], fala[-25:], len(fala))


class Leitor:
    def __init__(self, caso, orca, app, assets):
        self.caso, self.orca, self.app, self.assets = caso, orca, app, assets

    def mensagem(self, numero):
        """The page's name as Orca says it, and the lines of its message, the epigraph with its
        cuts and reference in words."""
        with open(paginas.texto(self.assets, numero), encoding="utf-8") as f:
            linhas = [" ".join(l.split()) for l in f.read().split("\n") if l.strip()]
        epigrafe = linhas[1]
        citacao = epigrafe[:epigrafe.rindex("”") + 1]
        linhas[1] = "%s %s." % (citacao, REFERENCIAS[numero])
        return ("%d. %s image" % (numero, linhas[0]),
                [paginas.cortes_falados(linha) for linha in linhas[1:]])

    def passo(self, nome, acao, marca=None, aguarda=None):
        """Does acao and returns what Orca said from then on until it fell silent, once it has
        said something with aguarda in it, if given, or 20 seconds passed."""
        marca = self.orca.marca() if marca is None else marca
        acao()
        if aguarda:
            self.orca.espera(lambda f: aguarda in f, marca, 20)
        falas = self.orca.silencio(marca)
        fim = self.orca.processo.poll()
        if fim is not None:
            raise Falha("%s: Orca ended, with status %d" % (nome, fim))
        print("%s: %s" % (nome, " | ".join(resumo(f) for f in falas)), flush=True)
        for fala in falas:
            self.caso.verifica(not SEM_NOME.match(fala.strip()),
                               "%s: Orca named an unnamed object: %r" % (nome, fala))
        return falas

    def leu_a_pagina(self, nome, falas, numero):
        """Checks that falas read page numero whole and left the reader on it."""
        titulo, linhas = self.mensagem(numero)
        dito = junta(falas)
        if not self.caso.verifica(titulo in dito, "%s: Orca did not say %r" % (nome, titulo)):
            return
        depois = dito[dito.rindex(titulo):]
        for linha in linhas:
            self.caso.verifica(linha in depois, "%s: Orca left out of page %d: %r"
                               % (nome, numero, linha[:60]))
        self.caso.verifica(dito.endswith(linhas[-1]), "%s: after the message Orca went on "
                           "with %r" % (nome, dito[dito.rfind(linhas[-1]) + len(linhas[-1]):]
                                        if linhas[-1] in dito else falas[-1:]))
        self.uma_vez(nome, falas, numero)

    def so_o_menu(self, nome, falas, item, menu=None):
        """Checks that falas said the menu item, after its menu's name if menu is given, else no
        menu's name, and nothing of the open page."""
        titulo, linhas = self.mensagem(HOJE)
        dito = junta(falas)
        self.caso.verifica(item in dito, "%s: Orca did not say %r: %r" % (nome, item, falas))
        self.caso.verifica(titulo not in dito and linhas[1] not in dito,
                           "%s: Orca read the page while a menu was open: %r" % (nome, falas))
        nomes = [m for m in MENUS if "%s menu" % m in dito]
        self.caso.verifica(nomes == ([menu] if menu else []) and
                           (not menu or dito.index("%s menu" % menu) < dito.rindex(item)),
                           "%s: Orca did not say %s before %r: %r"
                           % (nome, "%r menu" % menu if menu else "no menu's name", item, falas))

    def uma_vez(self, nome, falas, numero):
        """Checks that falas said page numero's name once: the page is heard as one picture,
        not as a window and then its picture."""
        nome_da_pagina = self.mensagem(numero)[0][:-len(" image")]
        vezes = junta(falas).count(nome_da_pagina)
        self.caso.verifica(vezes == 1, "%s: Orca said %r %d times: %r"
                           % (nome, nome_da_pagina, vezes, [resumo(f) for f in falas]))

    def leu_o_sobre(self, nome, falas):
        """Checks that falas read the About window's labels in reading order: the short ones
        whole, the paragraphs by their first words."""
        dito = junta(falas)
        inicios = [texto if len(texto.split()) <= 5 else " ".join(texto.split()[:3])
                   for texto in textos_do_sobre(self.assets)]
        posicoes = [dito.find(texto) for texto in inicios]
        for texto, posicao in zip(inicios, posicoes):
            self.caso.verifica(posicao >= 0, "%s: Orca left out %r" % (nome, texto))
        self.caso.verifica(posicoes == sorted(posicoes),
                           "%s: the labels were not read in order: %r" % (nome, dito))

    def abre_menu(self, tecla):
        """Alt plus the menu's key; the menu must open and stay open."""
        self.app.tela.teclas("alt+" + tecla)
        if espera(self.app.menus_abertos, 5) and \
                not espera(lambda: not self.app.menus_abertos(), 0.5):
            return
        raise Falha("Alt+%s opened no menu, or it closed again at once; screenshot: %s"
                        % (tecla.upper(), self.caso.guarda(self.app.tela.captura(), "no-menu")))


def percorre(caso, leitor):
    app, tela = leitor.app, leitor.app.tela

    # Start-up: the program is started after Orca, and the frame activated as a desktop does.
    pagina = leitor.mensagem(HOJE)[0]
    falas = leitor.passo("start-up", lambda: tela.ativa(app.moldura), marca=0, aguarda=pagina)
    leitor.leu_a_pagina("start-up", falas, HOJE)

    # Tab and Shift+Tab stay on the page; "where am I" reads it.
    for tecla in ("Tab", "shift+Tab"):
        falas = leitor.passo(tecla, lambda t=tecla: tela.teclas(t))
        caso.verifica(not falas or pagina in junta(falas),
                      "%s left the page: Orca said %r" % (tecla, falas))
        falas = leitor.passo("where am I after " + tecla, lambda: tela.teclas("KP_Enter"),
                             aguarda=pagina)
        leitor.leu_a_pagina("where am I after " + tecla, falas, HOJE)

    # The menus by their arrows: the item each key lands on is heard, after the menu's name when
    # it enters another menu; Escape closes the menu onto the page, which is read once.
    falas = leitor.passo("Alt+G", lambda: leitor.abre_menu("g"), aguarda="Brilhe a Sua Luz")
    leitor.so_o_menu("Alt+G", falas, "Brilhe a Sua Luz", "Geral")
    for tecla, menu, item in PELOS_MENUS:
        falas = leitor.passo("%s in the menus" % tecla, lambda t=tecla: tela.teclas(t),
                             aguarda=item)
        leitor.so_o_menu("%s in the menus" % tecla, falas, item, menu)
    falas = leitor.passo("Escape from the menus", lambda: tela.teclas("Escape"), aguarda=pagina)
    leitor.leu_a_pagina("Escape from the menus", falas, HOJE)

    # F10 enters the menus without an access key, on "Arquivo"'s one item; F10 leaves them.
    falas = leitor.passo("F10", lambda: tela.teclas("F10"), aguarda="Sair")
    leitor.so_o_menu("F10", falas, "Sair", "Arquivo")
    falas = leitor.passo("F10 again", lambda: tela.teclas("F10"), aguarda=pagina)
    leitor.leu_a_pagina("F10 again", falas, HOJE)

    # A message chosen from Geral.
    def escolhe():
        leitor.abre_menu("g")
        tela.teclas(*(["Down"] * (ESCOLHIDA - 1) + ["Return"]))
    escolhida = leitor.mensagem(ESCOLHIDA)[0]
    falas = leitor.passo("Geral item %d" % ESCOLHIDA, escolhe, aguarda=escolhida)
    leitor.leu_a_pagina("Geral item %d" % ESCOLHIDA, falas, ESCOLHIDA)

    # Escape closes the menu onto the page, which is read again.
    leitor.abre_menu("g")
    falas = leitor.passo("Escape from Geral", lambda: tela.teclas("Escape"), aguarda=escolhida)
    leitor.leu_a_pagina("Escape from Geral", falas, ESCOLHIDA)

    falas = leitor.passo("Hoje", lambda: tela.teclas("alt+h"), aguarda=pagina)
    leitor.leu_a_pagina("Hoje", falas, HOJE)

    # The About window: the caption, then every label in reading order, the title first.
    def abre_sobre():
        leitor.abre_menu("u")
        tela.teclas("s")
        if not espera(lambda: app.sobre(), 10):
            raise Falha("Alt+U, S opened no About window")
    falas = leitor.passo("About opened", abre_sobre, aguarda="Trevania")
    dialogo = next((n for n, f in enumerate(falas) if f.startswith("Mensagens dialog")), None)
    if caso.verifica(dialogo is not None,
                     "About opened: Orca did not say 'Mensagens dialog': %r" % falas):
        leitor.leu_o_sobre("About opened", falas[dialogo:])

    # "Where am I" starts from the focused object, inside the About window: its texts.
    falas = leitor.passo("where am I in About", lambda: tela.teclas("KP_Enter"),
                         aguarda="Trevania")
    leitor.leu_o_sobre("where am I in About", falas)

    # Orca's command for the window's title (Insert+KP_Enter) names the About window.
    falas = leitor.passo("title of About", lambda: tela.teclas("Insert+KP_Enter"),
                         aguarda="Mensagens")
    caso.verifica([f.strip() for f in falas[:1]] == ["Mensagens"],
                  "title of About: Orca did not say the title 'Mensagens': %r" % falas)

    falas = leitor.passo("About closed", lambda: tela.teclas("alt+F4"), aguarda=pagina)
    caso.verifica(app.sobre() is None, "Alt+F4 left the About window open")
    leitor.leu_a_pagina("About closed", falas, HOJE)

    menus_ligeiros(caso, leitor)


def menus_ligeiros(caso, leitor):
    """A menu opened and closed again and again at a brisk pace: Orca must keep within ATRASO
    seconds of the keys, each key reaching it and each event waiting no longer in its queue."""
    tela = leitor.app.tela
    marca, inicio, enviadas = leitor.orca.marca(), time.time(), []
    for tecla in ("alt+g", "Escape") * VOLTAS:
        time.sleep(max(0.0, inicio + len(enviadas) * RITMO - time.time()))
        enviadas.append(time.time())
        tela.roda("xdotool", "key", tecla)
    leitor.orca.silencio(marca, quieto=3, limite=90)
    caso.verifica(not leitor.app.menus_abertos(), "brisk menus: a menu was left open")
    esperas, teclas = leitor.orca.atrasos(inicio)
    # When each key reached Orca: the first key Orca took from just before it was sent.
    entregas = [next((t - s for t in teclas if t >= s - 0.05), None) for s in enviadas]
    atrasadas = [(atraso, n) for n, atraso in enumerate(entregas)
                 if atraso is None or atraso > ATRASO]
    caso.verifica(not atrasadas, "brisk menus: keys reached Orca late (seconds, key): %r"
                  % atrasadas[:5])
    lentos = sorted(e for e in esperas if e[0] > ATRASO)
    caso.verifica(not lentos, "brisk menus: %d of %d events waited over %.1f s in Orca's queue, "
                  "the longest %r" % (len(lentos), len(esperas), ATRASO, lentos[-1:]))
    print("brisk menus: %d keys in %.1f s; Orca handled %d events, the longest wait %.2f s; the "
          "keys reached it within %.2f s" % (
              len(enviadas), enviadas[-1] - inicio, len(esperas),
              max([e[0] for e in esperas] or [0]),
              max([a for a in entregas if a is not None] or [0])), flush=True)


def palavras(texto):
    return re.findall(r"\w+", texto)


def le_por_partes(caso, leitor):
    """Today's page read as a document: by line and by word with the reading keys, then by
    Orca's flat review, line after line in reading order and back."""
    app, tela = leitor.app, leitor.app.tela
    pagina = leitor.mensagem(HOJE)[0]
    leitor.passo("start-up", lambda: tela.ativa(app.moldura), marca=0, aguarda=pagina)
    with open(paginas.texto(leitor.assets, HOJE), encoding="utf-8") as f:
        titulo, epigrafe = f.readline().strip(), f.readline().strip()
    todo = " ".join(leitor.mensagem(HOJE)[1])

    falas = leitor.passo("Down", lambda: tela.teclas("Down"), aguarda=titulo)
    caso.verifica(junta(falas) == titulo, "Down: Orca said %r, not the title's line %r"
                  % (falas, titulo))
    falas = leitor.passo("Down again", lambda: tela.teclas("Down"))
    dito = junta(falas)
    caso.verifica(palavras(epigrafe)[:3] == palavras(dito)[:3] and pagina not in dito,
                  "Down again: Orca said %r, not the epigraph's first line" % falas)
    # Ctrl+Right passes over the next word, which Orca says; Ctrl+Left goes back to a word's
    # start, and Orca says the word reached.
    primeira, segunda = palavras(epigrafe)[:2]
    for vez, palavra in enumerate((primeira, segunda)):
        nome = "ctrl+Right %d" % (vez + 1)
        falas = leitor.passo(nome, lambda: tela.teclas("ctrl+Right"))
        caso.verifica(palavras(junta(falas)) == [palavra],
                      "%s: Orca said %r, not the next word %r" % (nome, falas, palavra))
    for tecla, letra in (("Left", segunda[-1]), ("Left", segunda[-2]), ("Right", segunda[-1])):
        falas = leitor.passo(tecla, lambda t=tecla: tela.teclas(t))
        caso.verifica(junta(falas).lower() == letra.lower(),
                      "%s: Orca said %r, not the character %r" % (tecla, falas, letra))
    falas = leitor.passo("ctrl+Left", lambda: tela.teclas("ctrl+Left"))
    caso.verifica(palavras(junta(falas)) == [segunda],
                  "ctrl+Left: Orca said %r, not the word %r" % (falas, segunda))

    # Say All reads on from the sentence that holds the position, not from the page's start.
    falas = leitor.passo("Say All", lambda: tela.teclas("KP_Add"), aguarda=segunda)
    caso.verifica(falas and palavras(falas[0])[:3] == palavras(epigrafe)[:3]
                  and titulo not in junta(falas),
                  "Say All: Orca began with %r, not with the epigraph" % falas[:1])
    # Back to the epigraph's first line for flat review.
    for tecla in ("ctrl+Home", "Down", "Down"):
        leitor.passo(tecla, lambda t=tecla: tela.teclas(t))

    # Flat review from the page: the line the caret is on (KP_8), then each next line (KP_9), in
    # the order they are read; the previous line (KP_7) again on the way back. Sent as the keys'
    # names with Num Lock off, which xdotool would otherwise switch on to type a digit.
    falas = leitor.passo("flat review, current line", lambda: tela.teclas("KP_Up"))
    anterior = junta(falas)
    caso.verifica(palavras(anterior)[:3] == palavras(epigrafe)[:3],
                  "flat review, current line: Orca said %r" % falas)
    onde, linhas = todo.find(anterior), [anterior]
    for vez in range(6):
        falas = leitor.passo("flat review, next line %d" % (vez + 1),
                             lambda: tela.teclas("KP_Page_Up"))
        linha = junta(falas)
        seguinte = todo.find(linha, onde + 1) if linha else -1
        if not caso.verifica(linha and seguinte > onde,
                             "flat review, next line %d: Orca said %r, not a line after %r"
                             % (vez + 1, falas, linhas[-1])):
            break
        onde = seguinte
        linhas.append(linha)
    falas = leitor.passo("flat review, previous line", lambda: tela.teclas("KP_Home"))
    caso.verifica(len(linhas) > 1 and junta(falas) == linhas[-2],
                  "flat review, previous line: Orca said %r, not %r" % (falas, linhas[-2:-1]))


def principal():
    parser = argumentos(__doc__.split("\n")[0])
    parser.add_argument("--leitura", action="store_true",
                        help="read today's page by line, word and flat review instead")
    args = parser.parse_args()
    configura(args)

    def corpo(caso, tela):
        with sessao_orca.Orca(tela) as orca, Programa(tela, DATA) as app:
            leitor = Leitor(caso, orca, app, Caso.assets)
            if args.leitura:
                le_por_partes(caso, leitor)
            else:
                percorre(caso, leitor)
    return 0 if roda("orca_leitura" if args.leitura else "orca_fala", corpo) else 1


if __name__ == "__main__":
    sys.exit(sessao_orca.em_sessao_propria(principal, 400))
