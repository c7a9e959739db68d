# SPDX-License-Identifier: MIT
"""Calls on the accessibility bus that a faulty assistive tool could make, against the running
program: the program must answer each, and still answer after it, within five seconds.

It runs itself again in a home and on a session bus of its own (as the Orca tests do), which
starts a private accessibility bus on demand. It starts Xvfb and openbox and the program as the e2e cases do, with Qt's accessibility bridge
on, walks the program's accessible objects (the frame, its menus and the page; then, with the
About window open, the About's), and calls every method of every interface that each object
declares: with the right arguments, with none, with each shorter list, with each argument of the
wrong type, with out-of-range numbers and with one argument too many; the methods of the
interfaces it does not declare, with none and with the right ones; and Properties.Get, GetAll and
Set with missing, wrong and unknown names. After each call it asks the application's role. A
program that ends is a crash, and is started again to go on; a call or a question left
unanswered for five seconds is a stall. It prints the calls made, the errors answered, the
crashes and the stalls, and fails on any crash or stall.

Two actions are called with the right arguments only where a reader would: the "Sair" item's
ends the program, and the "Sobre" item's opens the modal About window, whose own event loop holds
the call's answer until the window closes; the About window is opened by keys instead. The other
actions (a message item's, "Hoje") run, after every other call of their part of the walk.

    python3 fuzz_acessibilidade.py --programa build/mensagens --assets assets --falhas DIR
                                    [--sem-sobre] [--um-de-cada] [--limite SECONDS]

--sem-sobre leaves out the About window, for a program that has none (a bare Qt program).
--um-de-cada calls only one object of each role and set of interfaces, for a program that
crashes often (Qt's bridge alone), where every crash costs a start. --limite bounds the whole
run (280 seconds unless given).
"""

import collections
import math
import os
import sys
import time
import xml.etree.ElementTree as ET

from gi.repository import Gio, GLib

from barramento import BarramentoA11y
from caso import argumentos, configura, roda
from comum import Falha, espera, para
from programa import Programa
from sessao_orca import em_sessao_propria

DATA = "2027-03-15 10:00:00"
LIMITE = 5000  # milliseconds for a call's answer, and for the question after it
NULO = "/org/a11y/atspi/null"
ACCESSIBLE = "org.a11y.atspi.Accessible"
PROPRIEDADES = "org.freedesktop.DBus.Properties"
DESCONHECIDA = "org.a11y.atspi.Inexistente"
# The actions not run with the right arguments, by the name of their object (its text without
# the "&" of its access key).
ACOES_EVITADAS = ("Sair", "Sobre")
# Methods of AT-SPI's published interfaces that Qt's bridge answers but the program's objects
# may not declare, by their arguments' signature: each object is called on them too.
PUBLICADAS = {
    ACCESSIBLE: {"GetInterfaces": "", "GetLocale": "", "GetAccessibleId": ""},
    "org.a11y.atspi.Text": {
        "GetStringAtOffset": "iu", "GetText": "ii", "SetCaretOffset": "i",
        "GetTextBeforeOffset": "iu", "GetTextAtOffset": "iu", "GetTextAfterOffset": "iu",
        "GetCharacterAtOffset": "i", "GetAttributeValue": "is", "GetAttributes": "i",
        "GetDefaultAttributes": "", "GetCharacterExtents": "iu", "GetOffsetAtPoint": "iiu",
        "GetNSelections": "", "GetSelection": "i", "AddSelection": "ii", "RemoveSelection": "i",
        "SetSelection": "iii", "GetRangeExtents": "iiu", "GetBoundedRanges": "iiiiuuu",
        "GetAttributeRun": "ib", "GetDefaultAttributeSet": "", "ScrollSubstringTo": "iiu"},
    "org.a11y.atspi.EditableText": {
        "SetTextContents": "s", "InsertText": "isi", "CopyText": "ii", "CutText": "ii",
        "DeleteText": "ii", "PasteText": "i"},
    "org.a11y.atspi.Value": {"SetCurrentValue": "d"},
    "org.a11y.atspi.Selection": {
        "GetSelectedChild": "i", "SelectChild": "i", "DeselectSelectedChild": "i",
        "IsChildSelected": "i", "SelectAll": "", "ClearSelection": "", "DeselectChild": "i"},
    "org.a11y.atspi.Table": {
        "GetAccessibleAt": "ii", "GetIndexAt": "ii", "GetRowAtIndex": "i",
        "GetColumnAtIndex": "i", "GetRowDescription": "i", "GetColumnDescription": "i",
        "GetRowExtentAt": "ii", "GetColumnExtentAt": "ii", "GetRowHeader": "i",
        "GetColumnHeader": "i", "IsSelected": "ii", "GetRowColumnExtentsAtIndex": "i"},
    "org.a11y.atspi.Image": {"GetImageExtents": "u", "GetImagePosition": "u",
                             "GetImageSize": ""},
}
# Values out of range for each numeric type; the wrong type for an argument.
FORA = {"y": [255], "n": [-2**15, 2**15 - 1], "q": [2**16 - 1], "i": [-1, -2**31, 2**31 - 1],
        "u": [2**32 - 1], "x": [-2**63, 2**63 - 1], "t": [2**64 - 1],
        "d": [math.nan, math.inf, -1e308]}


def tipos_de(assinatura):
    """The complete types of a signature, in order."""
    tipos = []
    inicio = profundidade = 0
    for i, c in enumerate(assinatura):
        if c in "({":
            profundidade += 1
        elif c in ")}":
            profundidade -= 1
        if profundidade == 0 and c != "a":
            tipos.append(assinatura[inicio:i + 1])
            inicio = i + 1
    return tipos


def valor(tipo):
    """A right value of the complete type tipo: zero, empty or false."""
    c = tipo[0]
    if c in "ynqiuxth":
        return 0
    if c == "d":
        return 0.0
    if c == "b":
        return False
    if c in "sg":
        return ""
    if c == "o":
        return "/"
    if c == "v":
        return GLib.Variant("i", 0)
    if c == "a":
        return {} if tipo[1] == "{" else []
    return tuple(valor(t) for t in tipos_de(tipo[1:-1]))


class Chamada(collections.namedtuple("Chamada", "chave interface metodo tipos valores caso")):
    """One call: the object (by its place in the tree), what is called, the arguments' types and
    values, and what kind of call it is."""

    def __str__(self):
        valores = ", ".join(repr(v)[:40] for v in self.valores)
        return "%s %s.%s(%s) [%s] on %s" % (self.caso, self.interface.split(".")[-1],
                                             self.metodo, valores, self.tipos,
                                             "/".join(map(str, self.chave)) or "root")


def variantes(assinatura):
    """(kind, types, values) for every argument list tried on a method that takes assinatura."""
    tipos = tipos_de(assinatura)
    certos = [valor(t) for t in tipos]
    lista = [("right", assinatura, certos)]
    for k in range(len(tipos)):
        lista.append(("missing", "".join(tipos[:k]), certos[:k]))
    for k, tipo in enumerate(tipos):
        errado = ("s", "x") if tipo in "bynqiuxtdh" else ("i", 7)
        lista.append(("wrong type", "".join(tipos[:k]) + errado[0] + "".join(tipos[k + 1:]),
                      certos[:k] + [errado[1]] + certos[k + 1:]))
        for fora in FORA.get(tipo, []):
            lista.append(("out of range", assinatura, certos[:k] + [fora] + certos[k + 1:]))
    lista.append(("too many", assinatura + "i", certos + [0]))
    return lista


class Objeto:
    """An accessible object: its path, its place in the tree, its name, and what it declares."""

    def __init__(self, chave, caminho, nome, descricao):
        self.chave = chave
        self.caminho = caminho
        self.nome = nome.replace("&", "")
        self.interfaces = {}  # interface -> ({method: signature}, [property])
        for interface in ET.fromstring(descricao).findall("interface"):
            nome_i = interface.get("name")
            if nome_i.startswith("org.freedesktop.DBus."):
                continue
            metodos = {m.get("name"): "".join(a.get("type") for a in m.findall("arg")
                                              if a.get("direction", "in") == "in")
                       for m in interface.findall("method")}
            self.interfaces[nome_i] = (metodos, [p.get("name")
                                                 for p in interface.findall("property")])


def chamadas_de(objeto, todas):
    """Every call tried on objeto, todas being what all the objects declare."""
    lista = []

    def junta(interface, metodo, caso, tipos, valores):
        lista.append(Chamada(objeto.chave, interface, metodo, tipos, tuple(valores), caso))

    for interface, (metodos, _) in sorted(todas.items()):
        proprias = objeto.interfaces.get(interface)
        for metodo, assinatura in sorted(metodos.items()):
            for caso, tipos, valores in variantes(assinatura):
                if proprias is None:
                    if caso != "right" and (caso != "missing" or valores):
                        continue
                    caso = "lacking interface, " + caso
                if (metodo == "DoAction" and objeto.nome in ACOES_EVITADAS and valores
                        and isinstance(valores[0], int) and 0 <= valores[0] < 16):
                    continue
                junta(interface, metodo, caso, tipos, valores)

    # Properties, with missing, wrong and unknown names.
    junta(PROPRIEDADES, "Get", "missing", "", [])
    junta(PROPRIEDADES, "Get", "missing", "s", [ACCESSIBLE])
    junta(PROPRIEDADES, "Get", "wrong type", "ii", [1, 2])
    junta(PROPRIEDADES, "Get", "unknown interface", "ss", [DESCONHECIDA, "Name"])
    junta(PROPRIEDADES, "GetAll", "missing", "", [])
    junta(PROPRIEDADES, "GetAll", "wrong type", "i", [1])
    junta(PROPRIEDADES, "GetAll", "unknown interface", "s", [DESCONHECIDA])
    junta(PROPRIEDADES, "GetAll", "too many", "ss", [ACCESSIBLE, "Name"])
    junta(PROPRIEDADES, "Set", "missing", "", [])
    junta(PROPRIEDADES, "Set", "missing", "ss", [ACCESSIBLE, "Name"])
    junta(PROPRIEDADES, "Set", "wrong type", "sss", [ACCESSIBLE, "Name", "x"])
    junta(PROPRIEDADES, "Set", "unknown name", "ssv", [ACCESSIBLE, "Inexistente",
                                                       GLib.Variant("s", "x")])
    junta(PROPRIEDADES, "Delete", "unknown method", "ss", [ACCESSIBLE, "Name"])
    for interface, (metodos, propriedades) in sorted(todas.items()):
        proprias = interface in objeto.interfaces
        junta(PROPRIEDADES, "GetAll", "right" if proprias else "lacking interface", "s",
              [interface])
        for nome in propriedades:
            junta(PROPRIEDADES, "Get", "right" if proprias else "lacking interface", "ss",
                  [interface, nome])
            for v in (GLib.Variant("i", 1), GLib.Variant("s", "x")):
                junta(PROPRIEDADES, "Set", "read-only", "ssv", [interface, nome, v])
        junta(PROPRIEDADES, "Get", "unknown name", "ss", [interface, "Inexistente"])
        junta(PROPRIEDADES, "Get", "unknown name", "ss", [interface, ""])
        # The bridge runs Get of a name as its getter "Get" + name: a method's name.
        for metodo in sorted(metodos):
            nome = metodo[3:] if metodo.startswith("Get") else metodo
            junta(PROPRIEDADES, "Get", "method's name", "ss", [interface, nome])
    # The actions last, as they may change the page and the tree.
    return sorted(lista, key=lambda c: c.metodo == "DoAction")


class Rodada:
    """The program under test on the accessibility bus, started again after each crash, and the
    tally of the calls made on it."""

    def __init__(self, tela, um_de_cada):
        self.tela = tela
        self.um_de_cada = um_de_cada
        self.sobre_aberta = False
        self.programa = None
        self.a11y = None
        self.feitas = 0
        self.erros = collections.Counter()
        self.quedas = []
        self.paradas = []
        self.inicia()

    def inicia(self, vezes=3):
        """Starts the program; on a loaded machine it may miss its place on the bus once."""
        if self.programa:
            para(self.programa.processo)
        self.programa = Programa(self.tela, DATA)
        try:
            if self.a11y:
                self.a11y.acha(self.programa.processo.pid)
            else:
                self.a11y = BarramentoA11y(self.programa.processo.pid)
        except Falha:
            if vezes == 1:
                raise
            return self.inicia(vezes - 1)
        if self.sobre_aberta:
            self.abre_sobre()

    def chama(self, caminho, interface, metodo, tipos="", valores=()):
        return self.a11y.chama(self.a11y.nome, caminho, interface, metodo, *valores, tipos=tipos,
                               limite=LIMITE)

    def percorre(self):
        """Every object under the application's root, by its place in the tree."""
        objetos = {}
        pendentes = [((), BarramentoA11y.RAIZ)]
        while pendentes:
            chave, caminho = pendentes.pop(0)
            descricao = self.chama(caminho, "org.freedesktop.DBus.Introspectable",
                                   "Introspect")[0]
            nome = self.chama(caminho, PROPRIEDADES, "Get", "ss", (ACCESSIBLE, "Name"))[0]
            objetos[chave] = Objeto(chave, caminho, nome, descricao)
            objetos[chave].papel = self.chama(caminho, ACCESSIBLE, "GetRole")[0]
            filhos = self.chama(caminho, ACCESSIBLE, "GetChildren")[0]
            for i, (dono, filho) in enumerate(filhos):
                if dono == self.a11y.nome and filho != NULO:
                    pendentes.append((chave + (i,), filho))
        return objetos

    def abre_sobre(self):
        self.tela.teclas("Escape", "Escape", "Escape")
        self.tela.ativa(self.programa.moldura)
        self.tela.teclas("alt+u")
        if not espera(self.programa.menus_abertos, 5):
            raise Falha("Alt+U opened no menu")
        self.tela.teclas("s")
        if not espera(self.programa.sobre, 10):
            raise Falha("the About window did not open")
        self.sobre_aberta = True

    def fecha_sobre(self):
        self.sobre_aberta = False
        sobre = self.programa.sobre()
        if sobre:
            self.tela.ativa(sobre)
            self.tela.teclas("alt+F4")
            espera(lambda: self.programa.sobre() is None, 10)

    def responde(self):
        """Whether the program answers a plain question within the limit."""
        try:
            self.chama(BarramentoA11y.RAIZ, ACCESSIBLE, "GetRole")
            return True
        except GLib.Error:
            return False

    def faz(self, chamada, caminhos):
        caminho = caminhos.get(chamada.chave)
        if caminho is None:
            return
        self.feitas += 1
        inicio = time.monotonic()
        try:
            self.chama(caminho, chamada.interface, chamada.metodo, chamada.tipos, chamada.valores)
            parada = False
        except GLib.Error as erro:
            parada = erro.matches(Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT)
            self.erros[Gio.DBusError.get_remote_error(erro) or erro.message] += 1
        if self.responde() and not parada:
            return
        if espera(lambda: not self.programa.vivo(), 2):
            self.quedas.append((chamada, self.programa.processo.returncode))
            print("CRASH (status %d): %s" % (self.programa.processo.returncode, chamada),
                  flush=True)
        else:
            self.paradas.append(chamada)
            print("STALL (%.1f s unanswered): %s" % (time.monotonic() - inicio, chamada),
                  flush=True)
            if self.responde():
                return
        self.inicia()
        caminhos.clear()
        caminhos.update({o.chave: o.caminho for o in self.percorre().values()})

    def parte(self, nome, objetos):
        todas = {interface: (dict(metodos), []) for interface, metodos in PUBLICADAS.items()}
        for objeto in objetos.values():
            for interface, (metodos, propriedades) in objeto.interfaces.items():
                ms, ps = todas.setdefault(interface, ({}, []))
                ms.update(metodos)
                ps.extend(p for p in propriedades if p not in ps)
        if self.um_de_cada:
            tipos = {}
            for chave, objeto in objetos.items():
                tipos.setdefault((objeto.papel, tuple(sorted(objeto.interfaces))), chave)
            objetos = {chave: objetos[chave] for chave in tipos.values()}
        plano = [c for o in objetos.values() for c in chamadas_de(o, todas)]
        plano.sort(key=lambda c: c.metodo == "DoAction")
        print("%s: %d objects, %d interfaces, %d calls" % (nome, len(objetos), len(todas),
                                                           len(plano)), flush=True)
        caminhos = {o.chave: o.caminho for o in objetos.values()}
        for chamada in plano:
            self.faz(chamada, caminhos)


def fuzz(caso, tela, com_sobre, um_de_cada):
    rodada = Rodada(tela, um_de_cada)
    inicio = time.monotonic()
    janela = rodada.percorre()
    if com_sobre:
        caso.verifica(any("org.a11y.atspi.Text" in o.interfaces for o in janela.values()),
                      "no object offers its text: the page's Text methods go uncalled")
    rodada.parte("frame, menus and page", janela)
    if com_sobre:
        rodada.abre_sobre()
        todos = rodada.percorre()
        sobre = {k: o for k, o in todos.items()
                 if o.caminho not in {j.caminho for j in janela.values()}}
        if not sobre:
            raise Falha("no accessible object of the About window")
        rodada.parte("About window", sobre)
        rodada.fecha_sobre()
    vivo = rodada.programa.vivo() and rodada.responde()
    para(rodada.programa.processo)
    print("%d calls in %.0f s; %d answered with an error; %d crashes; %d stalls"
          % (rodada.feitas, time.monotonic() - inicio, sum(rodada.erros.values()),
             len(rodada.quedas), len(rodada.paradas)), flush=True)
    for nome, vezes in rodada.erros.most_common():
        print("  %6d  %s" % (vezes, nome))
    por_metodo = collections.Counter("%s.%s (%s)" % (c.interface.split(".")[-1], c.metodo,
                                                      c.caso) for c, _ in rodada.quedas)
    for metodo, vezes in sorted(por_metodo.items()):
        print("  crash %4d  %s" % (vezes, metodo))
    caso.verifica(not rodada.quedas, "%d calls ended the program" % len(rodada.quedas))
    caso.verifica(not rodada.paradas, "%d calls were left unanswered" % len(rodada.paradas))
    caso.verifica(vivo, "the program no longer answers at the end")


def main():
    parser = argumentos(__doc__.split("\n")[0])
    parser.add_argument("--sem-sobre", action="store_true")
    parser.add_argument("--um-de-cada", action="store_true")
    parser.add_argument("--limite", type=int, default=280)
    args = parser.parse_args()
    configura(args)

    def principal():
        os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # Qt turns its accessibility on only once the accessibility bus is there.
        Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None, None, 0, 30000,
            None)
        ok = roda("fuzz_acessibilidade",
                  lambda caso, tela: fuzz(caso, tela, not args.sem_sobre, args.um_de_cada))
        return 0 if ok else 1
    # The accessibility bus's socket lies in XDG_RUNTIME_DIR, else in the home folder, where
    # every other session of the user without one puts theirs too: a program started later
    # would join the bus of whichever session started last.
    return em_sessao_propria(principal, args.limite)


if __name__ == "__main__":
    sys.exit(main())
