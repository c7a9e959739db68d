# SPDX-License-Identifier: MIT
"""The Windows program file's own resources, read from the built .exe with icoutils' wrestool:
its icon is the program icon (the 32x32 and 16x16 16-colour images), its version record says
the project's version in numbers and as Windows shows it, and its one manifest declares Windows
10 and 11 and the DPI awareness Qt 6 sets at start; and the libraries it imports are all Windows'
own.

    recursos_exe.py MENSAGENS.EXE ICONE.ICO VERSAO   (for example 1.0.0.0)
"""

import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

TIPO_ICONE, TIPO_GRUPO, TIPO_VERSAO, TIPO_MANIFESTO = 3, 14, 16, 24
PT_BR = 1046
WINDOWS_10_E_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"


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


def confere_manifesto(exe):
    """What the program file's manifest, numbered 1 as Windows reads it, lacks."""
    try:
        texto = wrestool("-x", "--raw", "--type=%d" % TIPO_MANIFESTO, "--name=1", exe)
        raiz = ET.fromstring(texto)
    except (subprocess.CalledProcessError, ET.ParseError) as erro:
        return ["the manifest cannot be read: %s" % erro]
    falhas = []
    sistemas = [e.get("Id") for e in raiz.iter("{urn:schemas-microsoft-com:compatibility.v1}"
                                                 "supportedOS")]
    if sistemas != [WINDOWS_10_E_11]:
        falhas.append("the manifest declares the systems %s, not Windows 10 and 11" % sistemas)
    # What Qt 6 asks for at start: per-monitor awareness, version 2 where Windows has it.
    esperados = {
        "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}dpiAwareness":
            "PerMonitorV2, PerMonitor",
        "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}dpiAware": "true/pm",
    }
    for marca, esperado in esperados.items():
        achados = [(e.text or "").strip() for e in raiz.iter(marca)]
        if achados != [esperado]:
            falhas.append("the manifest's %s is %s, not %r" % (marca.split("}")[1], achados,
                                                              esperado))
    niveis = [e.get("level") for e in raiz.iter(ASM_V3 + "requestedExecutionLevel")]
    if niveis != ["asInvoker"]:
        falhas.append("the manifest asks for the execution level %s, not asInvoker" % niveis)
    return falhas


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
    if tipos != [TIPO_ICONE, TIPO_ICONE, TIPO_GRUPO, TIPO_VERSAO, TIPO_MANIFESTO]:
        falhas.append("the resources are %s, not two icons, an icon group, a version record and "
                      "a manifest" % recursos)
    # The manifest is in no language, as Windows looks it up; the rest is Portuguese (Brazil).
    if any(idioma != (0 if tipo == TIPO_MANIFESTO else PT_BR) for tipo, _, idioma in recursos):
        falhas.append("the resources' languages are not the expected ones: %s" % recursos)
    falhas.extend(confere_manifesto(exe))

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

    return relata(falhas)


def relata(falhas):
    """Prints the failures and the verdict; the exit status."""
    for falha in falhas:
        print("FAIL: " + falha)
    print("PASS" if not falhas else "FAIL", flush=True)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
