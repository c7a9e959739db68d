# SPDX-License-Identifier: MIT
"""The Windows program file's own resources, read from the built .exe with icoutils' wrestool:
its icon is the program icon (the 32x32 and 16x16 16-colour images), and its version record says
the project's version in numbers and as Windows shows it; and the libraries it imports are all
Windows' own.

    recursos_exe.py MENSAGENS.EXE ICONE.ICO VERSAO   (for example 1.0.0.0)
"""

import re
import struct
import subprocess
import sys

TIPO_ICONE, TIPO_GRUPO, TIPO_VERSAO = 3, 14, 16
PT_BR = 1046


def wrestool(*argumentos):
    return subprocess.run(["wrestool", *argumentos], capture_output=True, check=True).stdout


def registro_de_versao(exe, chaves):
    """A Windows program file's version record: its fixed file and product versions as four
    32-bit words (None without a fixed part), and the values of the given strings (None for one
    it lacks)."""
    registro = wrestool("-x", "--raw", "--type=%d" % TIPO_VERSAO, exe)
    fixa = registro.find(struct.pack("<I", 0xFEEF04BD))
    fixos = struct.unpack_from("<IIII", registro, fixa + 8) if fixa >= 0 else None
    texto = registro.decode("utf-16-le", errors="replace")
    textos = {}
    for chave in chaves:
        achado = re.search(chave + "\x00+([^\x00]*)\x00", texto)
        textos[chave] = achado.group(1) if achado else None
    return fixos, textos


def imagens(ico):
    """The images of an .ico file: {(width, height, colours, bits): bytes}."""
    _, tipo, quantas = struct.unpack_from("<HHH", ico, 0)
    assert tipo == 1, "not an icon file"
    resultado = {}
    for i in range(quantas):
        w, h, cores, _, _, bits, tamanho, inicio = struct.unpack_from("<BBBBHHII", ico, 6 + 16 * i)
        resultado[(w or 256, h or 256, cores, bits)] = ico[inicio:inicio + tamanho]
    return resultado


def main():
    exe, arquivo_ico, versao = sys.argv[1:4]
    falhas = []

    recursos = []
    for linha in wrestool("-l", exe).decode().splitlines():
        campos = dict(re.findall(r"--(\w+)=(\S+)", linha))
        recursos.append((int(campos["type"]), campos["name"], int(campos.get("language", 0))))
    tipos = sorted(t for t, _, _ in recursos)
    if tipos != [TIPO_ICONE, TIPO_ICONE, TIPO_GRUPO, TIPO_VERSAO]:
        falhas.append("the resources are %s, not two icons, an icon group and a version record"
                      % recursos)
    if any(idioma != PT_BR for _, _, idioma in recursos):
        falhas.append("not every resource is in Portuguese (Brazil): %s" % recursos)

    with open(arquivo_ico, "rb") as f:
        esperadas = imagens(f.read())
    achadas = imagens(wrestool("-x", "--type=%d" % TIPO_GRUPO, exe))
    if achadas != esperadas:
        falhas.append("the program file's icon has the images %s, not %s"
                      % (sorted(achadas), sorted(esperadas)))

    fixos, textos = registro_de_versao(exe, ("FileVersion", "ProductVersion", "OriginalFilename",
                                             "ProductName"))
    numeros = [int(n) for n in versao.split(".")]
    alto, baixo = numeros[0] << 16 | numeros[1], numeros[2] << 16 | numeros[3]
    if fixos is None:
        falhas.append("the version record has no fixed part")
    elif fixos != (alto, baixo, alto, baixo):
        falhas.append("the file and product versions are %08x.%08x and %08x.%08x, not %s"
                      % (*fixos, versao))
    # Windows shows major.minor, the minor in two digits.
    curta = "%d.%02d" % (numeros[0], numeros[1])
    for chave, esperado in (("FileVersion", curta), ("ProductVersion", curta),
                            ("OriginalFilename", "mensagens.exe"), ("ProductName", "Mensagens")):
        if textos[chave] != esperado:
            falhas.append("the version record's %s is %r, not %r" % (chave, textos[chave], esperado))

    # Self-contained: it imports only what Windows itself has, no C++ runtime, libgcc,
    # winpthread or Qt library that would have to lie beside it.
    cabecalho = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", exe], capture_output=True,
                               check=True).stdout.decode()
    importadas = sorted(set(re.findall(r"DLL Name: (\S+)", cabecalho)))
    alheias = [d for d in importadas if re.match(r"(?i)(libstdc|libgcc|libwinpthread|qt6|lib)", d)]
    if not importadas or alheias:
        falhas.append("the program file imports %s, which Windows does not have"
                      % (alheias or "nothing at all"))

    for falha in falhas:
        print("FAIL: " + falha)
    print("PASS" if not falhas else "FAIL", flush=True)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
