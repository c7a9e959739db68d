# SPDX-License-Identifier: MIT
"""The licence notices of the MinGW-w64 runtime and of GCC's runtime libraries that a program
file linked statically with them owes, and only those: picked by the archive members the linker
took in, as its map file lists them, from Debian's copyright files of the two toolchain packages.

    avisos_runtime.py MAPA DESTINO

writes into DESTINO/mingw-w64/ one file a part of the MinGW-w64 runtime that is in the program
file under a licence asking for its notice (the runtime's own, gdtoa's, winpthreads'...), and
into DESTINO/gcc/ the GCC Runtime Library Exception, under which libgcc and libstdc++ are linked
in, with the GPL it adds to. Public-domain parts owe no notice and get none.
"""

import os
import re
import shutil
import sys

COPYRIGHT_MINGW = "/usr/share/doc/mingw-w64-x86-64-dev/copyright"
COPYRIGHT_GCC = "/usr/share/doc/gcc-mingw-w64-base/copyright"
GPL_3 = "/usr/share/common-licenses/GPL-3"

# The sources of gdtoa, the float conversions of the C runtime's printf and strtod.
GDTOA = {"arithchk", "dmisc", "dtoa", "g__fmt", "g_dfmt", "g_ffmt", "g_xfmt", "gdtoa", "gethex",
         "gmisc", "hd_init", "hexnan", "misc", "qnan", "smisc", "strtodg", "strtodnrp", "strtof",
         "strtopx", "sum", "ulp"}
SUN = {"s_erf", "sf_erf", "e_fmod", "e_fmodf", "e_pow", "e_powf", "e_remainder", "e_remainderf"}
RUNTIME = ("crt2.o", "libmingw32.a", "libmingwex.a", "libmoldname.a", "libmsvcrt.a")
WINPTHREADS = ("libpthread.a", "libwinpthread.a")
GCC = ("libgcc.a", "libgcc_eh.a", "libstdc++.a", "crtbegin.o", "crtend.o")


def de(arquivos, nomes=None):
    """A member of one of the archives, and with one of the source names when given."""
    return lambda arquivo, nome: arquivo in arquivos and (nomes is None or nomes(nome))


# Each notice: its file, the first Files pattern of its stanza in Debian's copyright, and the
# members it covers.
AVISOS = [
    ("runtime.txt", "*", de(RUNTIME)),
    ("gdtoa.txt", "mingw-w64-crt/gdtoa/*",
     de(RUNTIME, lambda n: n in GDTOA or n.startswith("mingw_pformat"))),
    ("gdtoa-david-gay.txt", "mingw-w64-crt/gdtoa/qnan.c",
     de(RUNTIME, lambda n: n in ("qnan", "strtodnrp"))),
    ("matematica-sun.txt", "mingw-w64-crt/math/s_erf.c", de(RUNTIME, lambda n: n in SUN)),
    ("printf.txt", "mingw-w64-crt/misc/basename.c",
     de(RUNTIME, lambda n: n in ("basename", "dirname") or
        re.fullmatch(r"mingw_(pformat|v?s?n?f?printf)w?", n) is not None)),
    ("getopt.txt", "mingw-w64-crt/misc/getopt.c", de(RUNTIME, lambda n: n == "getopt")),
    ("perfil.txt", "mingw-w64-crt/profile/gcrt0.c",
     de(RUNTIME, lambda n: n in ("gcrt0", "profil"))),
    ("gmon.txt", "mingw-w64-crt/profile/gmon.*", de(RUNTIME, lambda n: n in ("gmon", "mcount"))),
    ("strtok_r.txt", "mingw-w64-crt/stdio/strtok_r.c", de(RUNTIME, lambda n: n == "strtok_r")),
    ("winpthreads.txt", "mingw-w64-libraries/winpthreads/*", de(WINPTHREADS)),
    ("winpthreads-pthread_h.txt", "mingw-w64-libraries/winpthreads/include/pthread.h",
     de(WINPTHREADS)),
]


def membros(mapa):
    """(archive or object file name, source name) of everything the link took from the
    toolchain: the archive members it pulled in and the start-up objects it loaded."""
    achados = set()
    with open(mapa, encoding="utf-8", errors="replace") as f:
        for linha in f:
            achado = re.match(r"(\S+/)?([^/\s(]+\.a)\(([^)]+)\.o\)", linha)
            if achado:
                # lib64_libmingwex_a-dmisc.o, libwinpthread_la-cond.o: the source after the dash.
                achados.add((achado.group(2), achado.group(3).split("-", 1)[-1]))
                continue
            achado = re.match(r"LOAD \S*/((crt2|crtbegin|crtend)\.o)$", linha.strip())
            if achado:
                achados.add((achado.group(1), achado.group(2)))
    if not achados:
        raise SystemExit("avisos_runtime: %s lists no archive member (a link map?)" % mapa)
    return achados


def estrofes(caminho):
    """The stanzas of a machine-readable Debian copyright file, as {field: value}, and its
    stand-alone licence texts by name."""
    with open(caminho, encoding="utf-8") as f:
        blocos = re.split(r"\n\s*\n", f.read())
    lista, licencas = [], {}
    for bloco in blocos:
        campos, atual = {}, None
        for linha in bloco.splitlines():
            if linha[:1] in (" ", "\t") and atual:
                campos[atual].append(linha.strip())
            elif ":" in linha:
                atual, valor = linha.split(":", 1)
                campos[atual] = [valor.strip()]
        if "Files" in campos:
            lista.append(campos)
        elif "License" in campos and len(campos["License"]) > 1:
            licencas[campos["License"][0]] = campos["License"][1:]
    return lista, licencas


def texto(linhas):
    return "\n".join("" if linha == "." else linha for linha in linhas).strip() + "\n"


def aviso(estrofe, licencas):
    arquivos = " ".join(p for linha in estrofe["Files"] for p in linha.split())
    partes = ["MinGW-w64 runtime: %s\n" % arquivos,
              "Copyright: %s\n" % "\n           ".join(x for x in estrofe["Copyright"] if x)]
    nome, *proprio = estrofe["License"]
    if proprio:
        partes.append(texto(proprio))
    else:
        for parte in nome.split(" and "):
            if parte not in licencas:
                raise SystemExit("avisos_runtime: %s has no text of %s" % (COPYRIGHT_MINGW,
                                                                          parte))
            partes.append(texto(licencas[parte]))
    return "\n".join(partes)


def excecao_do_gcc():
    with open(COPYRIGHT_GCC, encoding="utf-8") as f:
        conteudo = f.read()
    achado = re.search(r"GCC RUNTIME LIBRARY EXCEPTION\n.*?copyleft\s+requirements of the "
                       r"license of GCC\.\n", conteudo, re.S)
    if not achado:
        raise SystemExit("avisos_runtime: no GCC Runtime Library Exception in %s" % COPYRIGHT_GCC)
    return ("libgcc and libstdc++, GCC's runtime libraries, are under the GNU General Public "
            "License,\nversion 3 or later (GPL-3.txt), with version 3.1 of the GCC Runtime "
            "Library Exception:\n\n" + achado.group(0))


def main():
    mapa, destino = sys.argv[1:3]
    linkados = membros(mapa)
    lista, licencas = estrofes(COPYRIGHT_MINGW)
    shutil.rmtree(destino, ignore_errors=True)
    os.makedirs(os.path.join(destino, "mingw-w64"))
    for arquivo, padrao, cobre in AVISOS:
        if not any(cobre(a, n) for a, n in linkados):
            continue
        estrofe = next((e for e in lista if e["Files"][0].split()[0] == padrao), None)
        if estrofe is None:
            raise SystemExit("avisos_runtime: %s has no stanza for %s" % (COPYRIGHT_MINGW, padrao))
        with open(os.path.join(destino, "mingw-w64", arquivo), "w", encoding="utf-8") as f:
            f.write(aviso(estrofe, licencas))
    if any(a in GCC for a, _ in linkados):
        os.makedirs(os.path.join(destino, "gcc"))
        with open(os.path.join(destino, "gcc", "RUNTIME-LIBRARY-EXCEPTION.txt"), "w",
                  encoding="utf-8") as f:
            f.write(excecao_do_gcc())
        shutil.copy(GPL_3, os.path.join(destino, "gcc", "GPL-3.txt"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
