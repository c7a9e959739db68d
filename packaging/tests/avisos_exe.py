# SPDX-License-Identifier: MIT
"""The Windows program file holds no embedded data under a licence whose notice the packages do
not carry. It reads the .exe as it is and every gzip or zlib stream in it unpacked (Qt packs its
MIME database and rcc resources so), looks for the marks that parts under their own licences
leave, and for each mark found wants a notice in the zip's licencas/ that names the part. The
freedesktop.org MIME database, under the GPL, is a mark with no notice at all: the Windows Qt is
built without it.

    avisos_exe.py MENSAGENS.EXE PACOTE.zip

It first finds a mark hidden in a gzip stream among made-up bytes, so that it cannot pass by
unpacking nothing.
"""

import gzip
import os
import re
import sys
import zipfile
import zlib

from recursos_exe import relata

# What leaves the mark, the mark, and what a notice of it says.
MARCAS = [
    # Its entries, not its name: Qt's code names the file it would read from the system.
    ("the freedesktop.org MIME database (GPL-2.0-or-later)",
     rb'<mime-type type="[\w.+-]+/[\w.+-]+"', b"shared-mime-info"),
    ("zlib", rb"(?:de|in)flate \d\.\d[\d.]* Copyright 1995-\d{4} (?:Jean-loup Gailly|Mark Adler)",
     b"Jean-loup Gailly"),
    ("libpng", rb"libpng version 1\.\d", b"libpng"),
    ("FreeType", rb"FreeType", b"FreeType Project"),
    ("PCRE2", rb"PCRE2", b"PCRE2"),
    ("libjpeg-turbo", rb"libjpeg-turbo", b"libjpeg-turbo"),
    ("the MinGW-w64 runtime", rb"Mingw-w64 runtime failure", b"mingw-w64 project"),
]

# How a zlib stream starts: deflate with a 32 KiB window, at any compression level.
ZLIB = re.compile(rb"\x78[\x01\x5e\x9c\xda]")


def desempacota(inicio, dados, e_gzip=False):
    """The bytes a stream starting at inicio unpacks to, or b"" when it is none."""
    descompressor = zlib.decompressobj(31 if e_gzip else 15)
    try:
        # A short start rejects most false starts cheaply.
        saida = descompressor.decompress(dados[inicio:inicio + 256])
        if descompressor.eof:
            return saida
        return saida + descompressor.decompress(dados[inicio + 256:])
    except zlib.error:
        return b""


def conteudos(dados):
    """The file's bytes, then what each gzip and zlib stream in it unpacks to."""
    yield dados
    for achado in re.finditer(rb"\x1f\x8b\x08", dados):
        saida = desempacota(achado.start(), dados, e_gzip=True)
        if saida:
            yield saida
    for achado in ZLIB.finditer(dados):
        saida = desempacota(achado.start(), dados)
        if len(saida) > 64:
            yield saida


def marcas(dados):
    achadas = set()
    for conteudo in conteudos(dados):
        for nome, marca, _ in MARCAS:
            if nome not in achadas and re.search(marca, conteudo):
                achadas.add(nome)
    return achadas


def main():
    exe, pacote = sys.argv[1:3]
    falhas = []

    escondida = os.urandom(4096) + gzip.compress(
        b'<mime-info>\n  <mime-type type="text/plain">\n' * 50) + os.urandom(4096)
    if "the freedesktop.org MIME database (GPL-2.0-or-later)" not in marcas(escondida):
        falhas.append("the scan does not find a mark inside a gzip stream")

    with zipfile.ZipFile(pacote) as z:
        avisos = [z.read(nome) for nome in z.namelist()
                  if "/licencas/" in "/" + nome and not nome.endswith("/")]
    if not avisos:
        falhas.append("%s has no licencas/ folder" % pacote)
    with open(exe, "rb") as f:
        achadas = marcas(f.read())
    for nome, _, aviso in MARCAS:
        if nome in achadas and not any(aviso in texto for texto in avisos):
            falhas.append("the program file holds %s, and no notice in licencas/ names it"
                          % nome)
    print("marks found: %s" % (", ".join(sorted(achadas)) or "none"))
    return relata(falhas)


if __name__ == "__main__":
    sys.exit(main())
