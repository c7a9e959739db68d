# SPDX-License-Identifier: MIT
"""A page's files under assets/, and how its picture looks in the page box: the one place that
knows a page's file names."""

import os

from PIL import Image

from comum import Falha

AZUL_CLARO = (128, 128, 255)  # the page box's background round the picture


def figura(assets, numero, escala=1):
    """Page numero's picture, drawn at escala times the pixels: dia%02d.gif, dia%02d@2x.gif."""
    sufixo = "" if escala == 1 else "@%dx" % escala
    return os.path.join(assets, "pages", "dia%02d%s.gif" % (numero, sufixo))


def texto(assets, numero):
    """Page numero's message: its title, its epigraph, then its paragraphs, a line each."""
    return os.path.join(assets, "messages", "dia%02d.txt" % numero)


def cortes_falados(texto):
    """A text's cuts, "[…]", as a reader says them: at a quotation's start or end, or between
    words."""
    return (texto.replace("“[…] ", "“trecho omitido, ").replace(" […]”", ", trecho omitido”")
            .replace(" […] ", ", trecho omitido, "))


def pagina_esperada(assets, numero, tamanho, escala=1):
    """The inside of page numero's box of the given size: its picture at the inside corner,
    composited on the light blue, and clipped where the box is smaller. With escala 2, the
    picture drawn at twice the pixels."""
    caminho = figura(assets, numero, escala)
    if not os.path.exists(caminho):
        raise Falha("no picture %s to compare page %d with" % (caminho, numero))
    imagem = Image.open(caminho).convert("RGBA")
    fundo = Image.new("RGB", tamanho, AZUL_CLARO)
    fundo.paste(imagem, (0, 0), imagem)
    return fundo


def borda(numero):
    return 2 if numero == 12 else 1
