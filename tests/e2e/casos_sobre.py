# SPDX-License-Identifier: MIT
"""Cases of the About window: its caption, size, painting and label colours, its place, its
buttons and modality, and how it behaves maximised, minimised, reopened and when the frame is
activated under it. abre_sobre and fecha_sobre open and close it for other cases too."""

import os
import time

from PIL import Image

from caso import Caso, diferentes, roda_sob
from comum import Falha, espera
from programa import CLIENTE_SOBRE, TITULO_SOBRE

# Boxes of the About window's labels in its client area: x, y, width, height.
ROTULOS_SOBRE = {
    "Label1": (136, 24, 153, 33),
    "Label2(0)": (32, 56, 97, 17),
    "Label2(1)": (32, 72, 185, 17),
    "Label3(0)": (296, 96, 137, 17),
    "Label3(1)": (208, 112, 225, 17),
    "Label3(2)": (32, 152, 401, 57),
    "Label4": (32, 208, 401, 65),
}


def abre_sobre(caso, app):
    app.tela.ativa(app.moldura)
    app.tela.teclas("alt+u")
    if not espera(app.menus_abertos, 5):
        raise Falha("Alt+U opened no menu; screenshot: "
                    + caso.guarda(app.tela.captura(), "no-menu"))
    app.tela.teclas("s")
    janela = espera(lambda: app.sobre() if app.sobre() and app.tela.extensoes(app.sobre())
                    else None, 10)
    if not janela:
        raise Falha("Alt+U, S opened no About window; screenshot: "
                    + caso.guarda(app.tela.captura(), "no-about"))
    return janela


def fecha_sobre(caso, app, janela):
    app.tela.fecha_pelo_gerenciador(janela)
    return caso.verifica(espera(lambda: app.sobre() is None, 5),
                         "the window manager's close left the About window open",
                         app.tela.captura(), "about-close")


@roda_sob("openbox", "xfwm4", "windows")
def sobre(caso, tela):
    pintura = Image.open(os.path.join(Caso.assets, "about", "sobre.jpg")).convert("RGB")
    with caso.inicia(tela) as app:
        caso.mostra_pagina(app, 15, "start")
        janela = abre_sobre(caso, app)
        caso.verifica(tela.texto(janela, "_NET_WM_NAME") == TITULO_SOBRE,
                      "About caption is %r" % tela.texto(janela, "_NET_WM_NAME"))
        x, y, w, h = tela.geometria(janela)
        caso.verifica((w, h) == CLIENTE_SOBRE, "About client area is %dx%d, not %dx%d"
                      % (w, h, *CLIENTE_SOBRE))

        # The painting at the top-left, where no label covers it; it is 3 px narrower than the
        # client area.
        largura, altura = min(pintura.width, CLIENTE_SOBRE[0]), CLIENTE_SOBRE[1]
        faixas = {
            "top": (0, 0, largura, 24),
            "left": (0, 0, 32, altura),
            "right": (434, 0, largura, altura),
            "bottom": (0, 274, largura, altura),
        }

        def pintura_confere():
            imagem = tela.captura()
            ruins = []
            for nome, (x0, y0, x1, y1) in faixas.items():
                tela_faixa = imagem.crop((x + x0, y + y0, x + x1, y + y1))
                erros = diferentes(tela_faixa, pintura.crop((x0, y0, x1, y1)), 24)
                if erros > (x1 - x0) * (y1 - y0) * 0.01:
                    ruins.append("%s strip: %d pixels differ" % (nome, erros))
            return ruins, imagem

        ruins = espera(lambda: not pintura_confere()[0], 10, 0.2)
        if not ruins:
            ruins, imagem = pintura_confere()
            caso.verifica(False, "the About painting is not at the top-left of its client area: "
                          + "; ".join(ruins), imagem, "painting")

        # Neither Escape nor Enter closes it.
        tela.ativa(janela)
        for tecla in ("Escape", "Return", "KP_Enter"):
            tela.teclas(tecla)
            caso.verifica(not espera(lambda: app.sobre() != janela, 1),
                          "%s closed the About window" % tecla, tela.captura(), tecla)
            if app.sobre() != janela:
                janela = abre_sobre(caso, app)
                tela.ativa(janela)

        # Modal: the frame neither opens its menu nor closes while the About window is open.
        tela.roda("xdotool", "windowactivate", str(app.moldura), aceita_falha=True)
        tela.roda("xdotool", "windowfocus", str(app.moldura), aceita_falha=True)
        tela.teclas("alt+g")
        caso.verifica(not espera(app.menus_abertos, 1.5),
                      "Alt+G on the frame opened its menu while About was open",
                      tela.captura(), "menu-blocked")
        caso.verifica(app.sobre() == janela, "Alt+G on the frame closed the About window")
        tela.fecha_pelo_gerenciador(app.moldura)
        caso.verifica(not espera(lambda: not app.vivo(), 1.5),
                      "closing the frame while About was open ended the program")
        caso.verifica(app.sobre() == janela and app.moldura in app.visiveis(),
                      "closing the frame while About was open closed a window",
                      tela.captura(), "frame-blocked")

        fecha_sobre(caso, app, janela)
        caso.verifica(app.vivo(), "closing the About window ended the program")
        caso.mostra_pagina(app, 15, "after About")


@roda_sob("openbox", "xfwm4")
def sobre_centrada(caso, tela):
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        caso.centrada(tela, janela, "About", "centre")

        tela.roda("xdotool", "windowmove", str(janela), "40", "50")
        tela.roda("xdotool", "windowsize", str(janela), "600", "400")
        if not espera(lambda: tela.geometria(janela) == (40, 50, 600, 400), 10):
            raise Falha("the window manager did not move and resize the About window to "
                        "600x400+40+50 (it is %dx%d+%d+%d)" % (*tela.geometria(janela)[2:],
                                                              *tela.geometria(janela)[:2]))
        fecha_sobre(caso, app, janela)

        janela = abre_sobre(caso, app)
        w, h = tela.geometria(janela)[2:]
        caso.verifica((w, h) == CLIENTE_SOBRE, "About reopened with a %dx%d client area, not "
                      "%dx%d" % (w, h, *CLIENTE_SOBRE), tela.captura(), "size")
        caso.centrada(tela, janela, "About reopened", "centre-again")


@roda_sob("openbox")
def sobre_cores(caso, tela):
    pintura = Image.open(os.path.join(Caso.assets, "about", "sobre.jpg")).convert("RGB")
    # Pixels of each label's colour that the painting has nowhere in that label's box.
    cores = {
        "Label1": ("white", lambda r, g, b: min(r, g, b) >= 225),
        # The highlighted-text colour, white in the style the program runs with here.
        "Label2(0)": ("white", lambda r, g, b: min(r, g, b) >= 225),
        "Label2(1)": ("white", lambda r, g, b: min(r, g, b) >= 225),
        "Label3(2)": ("purple", lambda r, g, b: 96 <= r <= 160 and g <= 48 and 96 <= b <= 160),
        "Label4": ("blue", lambda r, g, b: b >= 200 and r <= 64 and g <= 64),
    }
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        x, y = tela.geometria(janela)[:2]

        def conta():
            imagem = tela.captura()
            contagem = {}
            for rotulo, (_, cor) in cores.items():
                bx, by, bw, bh = ROTULOS_SOBRE[rotulo]
                na_tela = imagem.crop((x + bx, y + by, x + bx + bw, y + by + bh)).getdata()
                no_fundo = pintura.crop((bx, by, bx + bw, by + bh)).getdata()
                contagem[rotulo] = sum(1 for p, q in zip(na_tela, no_fundo)
                                       if cor(*p) and not cor(*q))
            return contagem, imagem

        contagem, imagem = espera(lambda: min(conta()[0].values()) >= 20 and conta(), 5) or conta()
        for rotulo, (nome, _) in cores.items():
            caso.verifica(contagem[rotulo] >= 20, "%s's text is not drawn in %s (%d such pixels in "
                          "its box)" % (rotulo, nome, contagem[rotulo]), imagem, rotulo)


@roda_sob("openbox", "xfwm4")
def sobre_botoes(caso, tela):
    """The About window belongs to the frame, is modal, and asks for no minimise or maximise
    button; a window manager that honours the request offers neither."""
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        caso.verifica(tela.transitoria_de(janela) == app.moldura,
                      "the About window is transient for %s, not for the frame 0x%x"
                      % (tela.transitoria_de(janela), app.moldura))
        estado = tela.atomos(janela, "_NET_WM_STATE")
        caso.verifica("MODAL" in estado, "the About window's state is %s, not modal"
                      % sorted(estado))
        # Motif hints: flags, functions, decorations. Functions: 2 resize, 4 move, 8 minimise,
        # 16 maximise, 32 close; decorations: 32 minimise, 64 maximise.
        motif = [int(v, 16) for v in (tela.propriedade(janela, "_MOTIF_WM_HINTS") or "").split(",")
                 if v.strip()]
        caso.verifica(len(motif) >= 3 and motif[0] & 3 == 3 and motif[1] == 2 | 4 | 32
                      and not motif[2] & (32 | 64),
                      "the About window's Motif hints are %s, not move, resize and close with no "
                      "minimise or maximise button" % motif)
        acoes = tela.atomos(janela, "_NET_WM_ALLOWED_ACTIONS")
        for acao in ("CLOSE", "MOVE", "RESIZE"):
            caso.verifica(acao in acoes, "%s does not let the About window %s (it allows %s)"
                          % (tela.gerenciador, acao.lower(), sorted(acoes)))
        if tela.honra_motif:
            for acao in ("MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
                caso.verifica(acao not in acoes, "%s lets the About window %s (it allows %s)"
                              % (tela.gerenciador, acao.lower(), sorted(acoes)),
                              tela.captura(), acao)
        fecha_sobre(caso, app, janela)


@roda_sob("openbox", "xfwm4")
def sobre_reaberta(caso, tela):
    """Maximised or full-screen through the window manager, closed and opened again, the About
    window is back at its design: its client size, centred, in the normal state."""
    with caso.inicia(tela) as app:
        for nome, estados in (("maximised", ("MAXIMIZED_VERT", "MAXIMIZED_HORZ")),
                              ("full-screen", ("FULLSCREEN",))):
            janela = abre_sobre(caso, app)
            acoes = tela.atomos(janela, "_NET_WM_ALLOWED_ACTIONS")
            permitido = all(e.replace("MAXIMIZED", "MAXIMIZE") in acoes for e in estados)
            tela.roda("wmctrl", "-i", "-r", "0x%x" % janela, "-b",
                      "add," + ",".join(e.lower() for e in estados))
            maior = lambda: tela.geometria(janela)[2] > CLIENTE_SOBRE[0] + 100  # noqa: E731
            if permitido:
                # xfwm4 lists full-screen among a dialog's actions but keeps the window as it is.
                if not espera(maior, 10) and not tela.honra_motif:
                    raise Falha("%s did not make the About window %s; screenshot: %s"
                                % (tela.gerenciador, nome,
                                   caso.guarda(tela.captura(), nome.replace("-", ""))))
            else:
                caso.verifica(not espera(maior, 2), "%s made the About window %s, which it does "
                              "not allow" % (tela.gerenciador, nome), tela.captura(), nome)
            fecha_sobre(caso, app, janela)

            janela = abre_sobre(caso, app)
            passo = "reopened after " + nome
            caso.centrada(tela, janela, "About " + passo, passo.replace(" ", "-"))
            w, h = tela.geometria(janela)[2:]
            caso.verifica((w, h) == CLIENTE_SOBRE, "About %s with a %dx%d client area, not %dx%d"
                          % (passo, w, h, *CLIENTE_SOBRE), tela.captura(), passo)
            estado = tela.atomos(janela, "_NET_WM_STATE")
            caso.verifica(not estado & {"MAXIMIZED_VERT", "MAXIMIZED_HORZ", "FULLSCREEN"},
                          "About %s in the state %s" % (passo, sorted(estado)))
            fecha_sobre(caso, app, janela)


def teclado_na_moldura(caso, app, passo):
    """Checks, without activating anything, that the keyboard has come back to the frame: it has
    the input focus and Alt+U opens its menu."""
    tela = app.tela
    if not caso.verifica(espera(lambda: tela.com_foco() == app.moldura, 5),
                         "%s: the input focus is on %s, not on the frame 0x%x (active: %s)"
                         % (passo, tela.com_foco(), app.moldura, tela.ativa_agora()),
                         tela.captura(), passo.replace(" ", "-") + "-focus"):
        return False
    tela.teclas("alt+u")
    if not caso.verifica(espera(app.menus_abertos, 3), "%s: Alt+U opened no menu" % passo,
                         tela.captura(), passo.replace(" ", "-") + "-alt-u"):
        return False
    return True


def sobre_como_desenhada(caso, app, janela, passo, firme=1.5):
    """The About window just shown stays open (no flash), at its design size, centred, modal, with
    the keyboard in it."""
    tela = app.tela
    fim = time.monotonic() + firme
    while time.monotonic() < fim:
        if app.sobre() != janela or tela.minimizada(janela):
            return caso.verifica(False, "%s: the About window went away again after %.2f s"
                                 % (passo, firme - (fim - time.monotonic())),
                                 tela.captura(), passo.replace(" ", "-") + "-flash")
        time.sleep(0.1)
    estado = tela.atomos(janela, "_NET_WM_STATE")
    ok = caso.verifica("MODAL" in estado, "%s: the About window's state is %s, not modal"
                       % (passo, sorted(estado)))
    w, h = tela.geometria(janela)[2:]
    ok &= caso.verifica((w, h) == CLIENTE_SOBRE, "%s: the About window's client area is %dx%d, "
                        "not %dx%d" % (passo, w, h, *CLIENTE_SOBRE))
    ok &= caso.centrada(tela, janela, passo, passo.replace(" ", "-") + "-centre")
    ok &= caso.verifica(espera(lambda: tela.com_foco() == janela, 5),
                        "%s: the input focus is on %s, not on the About window 0x%x"
                        % (passo, tela.com_foco(), janela), tela.captura(),
                        passo.replace(" ", "-") + "-focus")
    return ok


@roda_sob("openbox", "xfwm4")
def sobre_minimizada(caso, tela, ciclos=3):
    """Minimised, the About window goes away and the frame has the keyboard again, without a click;
    Ajuda > Sobre then shows it at once and for good, modal, centred, at its design size, with the
    keyboard in it. The window manager may minimise the frame with it; the reader restores it."""
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        for ciclo in range(1, ciclos + 1):
            passo = "cycle %d" % ciclo
            # As a taskbar does it. A window manager that keeps the About window from being
            # minimised (xfwm4 and metacity honour its hints) still minimises it with the frame it
            # belongs to.
            antiga = janela
            tela.roda("xdotool", "windowminimize", str(janela))
            if not espera(lambda: antiga not in tela.janelas_geridas()
                          or tela.minimizada(antiga), 2):
                tela.roda("xdotool", "windowminimize", str(app.moldura))
            # Closed, not only out of sight: a window that is minimised is still managed.
            if not caso.verifica(espera(lambda: antiga not in tela.janelas_geridas(), 5),
                                 "%s: the minimised About window is still open" % passo,
                                 tela.captura(), "cycle-%d-minimised" % ciclo):
                return
            caso.verifica(app.vivo(), "%s: minimising the About window ended the program" % passo)
            if tela.minimizada(app.moldura):
                tela.roda("wmctrl", "-i", "-a", "0x%x" % app.moldura)
                if not espera(lambda: not tela.minimizada(app.moldura), 5):
                    raise Falha("%s: %s did not restore the frame" % (passo, tela.gerenciador))
            if not teclado_na_moldura(caso, app, passo + ", after the minimise"):
                return
            tela.teclas("s")
            janela = espera(lambda: app.sobre() if app.sobre() and tela.extensoes(app.sobre())
                            else None, 10)
            if not caso.verifica(janela, "%s: Sobre opened no About window" % passo,
                                 tela.captura(), "cycle-%d-no-about" % ciclo):
                return
            sobre_como_desenhada(caso, app, janela, passo + ", Sobre again")
        fecha_sobre(caso, app, janela)
        teclado_na_moldura(caso, app, "after the close")


@roda_sob("openbox", "xfwm4")
def sobre_retoma_ativacao(caso, tela):
    """While the About window is open, activating the frame, by the window manager, by a click or
    by the input focus itself, gives the activation back to the About window; Alt+F4 then closes
    the About window, never the program, and the frame has the keyboard again."""
    with caso.inicia(tela) as app:
        janela = abre_sobre(caso, app)
        caso.verifica(espera(lambda: tela.com_foco() == janela, 5),
                      "the About window does not have the input focus", tela.captura(), "opened")
        x, y, _, h = tela.geometria(app.moldura)
        for nome, ativa in (
                ("the window manager activates the frame",
                 lambda: tela.roda("wmctrl", "-i", "-a", "0x%x" % app.moldura)),
                ("a click on the frame",
                 lambda: tela.roda("xdotool", "mousemove", str(x + 20), str(y + h // 2),
                                   "click", "1")),
                ("the input focus set on the frame",
                 lambda: tela.roda("xdotool", "windowfocus", str(app.moldura)))):
            ativa()
            time.sleep(0.3)
            caso.verifica(espera(lambda: tela.com_foco() == janela
                                 and tela.ativa_agora() == janela, 5),
                          "after %s the input focus is on %s and the active window is %s, not the "
                          "About window 0x%x" % (nome, tela.com_foco(), tela.ativa_agora(), janela),
                          tela.captura(), nome.split()[1])
            caso.verifica(app.sobre() == janela, "after %s the About window is gone" % nome)
        tela.teclas("alt+F4")
        caso.verifica(espera(lambda: app.sobre() is None, 5),
                      "Alt+F4 left the About window open", tela.captura(), "alt-f4")
        caso.verifica(not espera(lambda: not app.vivo(), 1.5), "Alt+F4 ended the program")
        if app.vivo():
            teclado_na_moldura(caso, app, "after Alt+F4")
