# SPDX-License-Identifier: MIT
"""The licence notices that a program linked with a static Qt (Core, Gui, Widgets, the windows
platform plugin and the image format plugins) must carry, and only those: Qt's own licence, and
each third-party part that this Qt build compiled into those libraries, as its configured features
say. The parts come from Qt's own records of them (qt_attribution.json) in its source.

    avisos_qt.py FONTE_DO_QT QT_INSTALADO DESTINO

writes into DESTINO/qt/ Qt's licence texts and one file a part, <part>.txt: what it is, where it
came from, its copyright and its licence text.
"""

import glob
import json
import os
import re
import shutil
import sys

# Qt under the LGPL 3, which is the GPL 3 with further permissions (so both texts), and the
# exception that covers the code Qt's tools (moc, rcc) generate into the program.
LICENCAS_DO_QT = ("LGPL-3.0-only.txt", "GPL-3.0-only.txt", "Qt-GPL-exception-1.0.txt")


def embutida(recurso, biblioteca=None):
    """A bundled library: built in with the feature that needs it, unless the build took the
    system's."""
    return lambda f: f[recurso] and not f["system_" + (biblioteca or recurso)]


def sempre(_f):
    return True


# Every part of Qt's source that Core, Gui, Widgets and the Windows plugins can compile in, with
# the condition under which this build did. Parts for other platforms (Android, WebAssembly, xcb,
# macOS, Unix process handling, ARM NEON) and for modules the program does not link (Network,
# D-Bus, OpenGL, Vulkan, Test) are not listed, so they are never taken.
PARTES = [
    # Qt Core
    ("src/corelib/text", "unicode-character-database", sempre),
    ("src/corelib/text", "unicode-cldr", sempre),
    ("src/corelib/tools", "siphash", sempre),
    ("src/3rdparty/double-conversion", "doubleconversion", embutida("doubleconversion")),
    ("src/3rdparty/easing", "easing", lambda f: f["easingcurve"]),
    ("src/3rdparty/tinycbor", "tinycbor",
     lambda f: f["cborstreamreader"] or f["cborstreamwriter"]),
    ("src/3rdparty/blake2", "blake2", lambda f: not f["system_libb2"]),
    ("src/3rdparty/sha3", "sha3_endian", sempre),
    ("src/3rdparty/sha3", "sha3_keccak", sempre),
    ("src/3rdparty/rfc6234", "rfc6234", sempre),
    # QRegularExpression is built on PCRE2, and the bundled one compiles its JIT in.
    ("src/3rdparty/pcre2", "pcre2", embutida("regularexpression", "pcre2")),
    ("src/3rdparty/pcre2", "pcre2-sljit", embutida("regularexpression", "pcre2")),
    ("src/3rdparty/zlib", "zlib", lambda f: not f["system_zlib"]),
    # Qt Gui
    ("src/gui/painting", "grayraster", sempre),
    ("src/gui/painting", "smooth-scaling-algorithm", sempre),
    ("src/gui/painting", "xserverhelper", sempre),
    ("src/gui/text", "aglfn", lambda f: f["pdf"]),
    ("src/3rdparty/icc", "icc-sRGB-color-profile", lambda f: f["pdf"]),
    ("src/3rdparty/freetype", "freetype", embutida("freetype")),
    ("src/3rdparty/freetype", "freetype-zlib", embutida("freetype")),
    ("src/3rdparty/freetype", "freetype-bdf", embutida("freetype")),
    ("src/3rdparty/freetype", "freetype-pcf", embutida("freetype")),
    ("src/3rdparty/harfbuzz-ng", "harfbuzz-ng", embutida("harfbuzz")),
    ("src/3rdparty/libpng", "libpng", embutida("png")),
    ("src/3rdparty/libjpeg", "libjpeg", embutida("jpeg")),
    ("src/3rdparty/md4c", "md4c", embutida("textmarkdownreader")),
]


class Recursos(dict):
    """The features of the installed Qt, from its generated configuration headers; asking for
    one the headers do not name is an error, not a guess."""

    def __missing__(self, nome):
        raise SystemExit("avisos_qt: the Qt build names no feature %r" % nome)


def recursos(qt):
    achados = Recursos()
    cabecalhos = glob.glob(os.path.join(qt, "include", "**", "q*config*.h"), recursive=True)
    for cabecalho in cabecalhos:
        if not re.fullmatch(r"q(t\w+-)?config(_p)?\.h", os.path.basename(cabecalho)):
            continue
        with open(cabecalho, encoding="utf-8") as f:
            for nome, valor in re.findall(r"#define QT_FEATURE_(\w+) (-?1)\b", f.read()):
                achados[nome] = valor == "1"
    if "png" not in achados:
        raise SystemExit("avisos_qt: no private configuration headers under %s" % qt)
    return achados


def registros(pasta):
    with open(os.path.join(pasta, "qt_attribution.json"), encoding="utf-8") as f:
        dados = json.loads(f.read(), strict=False)
    return dados if isinstance(dados, list) else [dados]


def texto(pasta, nome):
    with open(os.path.join(pasta, nome), encoding="utf-8-sig", errors="replace") as f:
        return f.read().strip() + "\n"


def aviso(pasta, registro):
    """A part's notice: what and where from, its copyright, and its licence texts."""
    linhas = [registro["Name"]]
    for campo, rotulo in (("Version", "Version"), ("Homepage", "Homepage"),
                          ("QtUsage", "Used in Qt"), ("License", "License")):
        if registro.get(campo):
            linhas.append("%s: %s" % (rotulo, " ".join(str(registro[campo]).split())))
    partes = ["\n".join(linhas) + "\n"]
    if registro.get("Copyright"):
        partes.append(registro["Copyright"].strip() + "\n")
    if registro.get("CopyrightFile"):
        partes.append(texto(pasta, registro["CopyrightFile"]))
    arquivos = registro.get("LicenseFiles") or [registro["LicenseFile"]]
    partes.extend(texto(pasta, arquivo) for arquivo in arquivos)
    return "\n".join(partes)


def main():
    fonte, qt, destino = sys.argv[1:4]
    achados = recursos(qt)
    shutil.rmtree(destino, ignore_errors=True)
    destino = os.path.join(destino, "qt")
    os.makedirs(destino)
    for nome in LICENCAS_DO_QT:
        shutil.copy(os.path.join(fonte, "LICENSES", nome), os.path.join(destino, nome))
    for caminho, ident, condicao in PARTES:
        if not condicao(achados):
            continue
        pasta = os.path.join(fonte, caminho)
        registro = next((r for r in registros(pasta) if r["Id"] == ident), None)
        if registro is None:
            raise SystemExit("avisos_qt: %s records no part %s" % (caminho, ident))
        with open(os.path.join(destino, ident + ".txt"), "w", encoding="utf-8") as f:
            f.write(aviso(pasta, registro))
    return 0


if __name__ == "__main__":
    sys.exit(main())
