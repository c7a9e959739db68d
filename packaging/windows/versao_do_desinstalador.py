# SPDX-License-Identifier: MIT
"""Gives the uninstaller NSIS has just made a version record of its own. NSIS writes it from the
installer's file, whose record says "Instalação de ..." and the installer's file name; this
rewrites the values named in a file of KEY=value lines (UTF-8) in the uninstaller's string table,
in place. NSIS.template.in calls it through !uninstfinalize:

    versao_do_desinstalador.py DESINSTALADOR.exe VALORES.txt

The new record must fit where the old one is; the values in use are shorter than the
installer's. Nothing else in the file moves, and the uninstaller's own check of its bytes (a
CRC-32 of all but the first 512, stored after its data) is written anew.
"""

import struct
import sys
import zlib

TIPO_VERSAO = 16


def u16(dados, em):
    return struct.unpack_from("<H", dados, em)[0]


def u32(dados, em):
    return struct.unpack_from("<I", dados, em)[0]


def alinha4(v):
    return (v + 3) & ~3


def registro_de_versao(pe):
    """(file offset, size, offset of the size field) of the first RT_VERSION resource."""
    cabecalho = u32(pe, 0x3C)
    if pe[cabecalho:cabecalho + 4] != b"PE\0\0":
        raise SystemExit("versao_do_desinstalador: not a PE file")
    secoes = u16(pe, cabecalho + 6)
    tamanho_opcional = u16(pe, cabecalho + 20)
    opcional = cabecalho + 24
    diretorios = opcional + (112 if u16(pe, opcional) == 0x20B else 96)
    rva_recursos = u32(pe, diretorios + 2 * 8)
    tabela = opcional + tamanho_opcional
    mapa = []
    for i in range(secoes):
        s = tabela + 40 * i
        tamanho_virtual, endereco, tamanho_bruto, bruto = struct.unpack_from("<IIII", pe, s + 8)
        mapa.append((endereco, max(tamanho_virtual, tamanho_bruto), bruto))

    def no_arquivo(rva):
        for endereco, tamanho, bruto in mapa:
            if endereco <= rva < endereco + tamanho:
                return rva - endereco + bruto
        raise SystemExit("versao_do_desinstalador: RVA %#x is in no section" % rva)

    raiz = no_arquivo(rva_recursos)

    def primeira_entrada(diretorio, ident=None):
        nomes, numeros = struct.unpack_from("<HH", pe, diretorio + 12)
        for i in range(nomes + numeros):
            nome, alvo = struct.unpack_from("<II", pe, diretorio + 16 + 8 * i)
            if ident is None or nome == ident:
                return alvo
        raise SystemExit("versao_do_desinstalador: the file has no version record")

    tipo = primeira_entrada(raiz, TIPO_VERSAO)
    nome = primeira_entrada(raiz + (tipo & 0x7FFFFFFF))
    idioma = primeira_entrada(raiz + (nome & 0x7FFFFFFF))
    entrada = raiz + idioma
    rva, tamanho = struct.unpack_from("<II", pe, entrada)
    return no_arquivo(rva), tamanho, entrada + 4


class No:
    """A node of VS_VERSIONINFO: key, value (bytes), whether the value is text, children."""

    def __init__(self, dados, em):
        fim = em + u16(dados, em)
        tamanho_valor = u16(dados, em + 2)
        self.texto = u16(dados, em + 4) == 1
        campo = em + 6
        chave = bytearray()
        while u16(dados, campo) != 0:
            chave += dados[campo:campo + 2]
            campo += 2
        self.chave = chave.decode("utf-16-le")
        campo = alinha4(campo + 2)
        # A text value's length counts UTF-16 units, NUL included; a binary one's, bytes.
        bytes_valor = 2 * tamanho_valor if self.texto else tamanho_valor
        self.valor = bytes(dados[campo:campo + bytes_valor])
        campo = alinha4(campo + bytes_valor)
        self.filhos = []
        while campo + 6 <= fim and u16(dados, campo) != 0:
            filho = No(dados, campo)
            self.filhos.append(filho)
            campo = alinha4(campo + u16(dados, campo))

    def bytes(self):
        chave = self.chave.encode("utf-16-le") + b"\0\0"
        corpo = bytearray(6) + chave
        corpo += bytes(alinha4(len(corpo)) - len(corpo))
        corpo += self.valor
        for filho in self.filhos:
            corpo += bytes(alinha4(len(corpo)) - len(corpo))
            corpo += filho.bytes()
        tamanho_valor = len(self.valor) // 2 if self.texto else len(self.valor)
        struct.pack_into("<HHH", corpo, 0, len(corpo), tamanho_valor, 1 if self.texto else 0)
        return bytes(corpo)

    def troca(self, valores, trocados):
        for filho in self.filhos:
            if filho.texto and filho.chave in valores:
                filho.valor = (valores[filho.chave] + "\0").encode("utf-16-le")
                trocados.add(filho.chave)
            filho.troca(valores, trocados)


def posicao_do_crc(pe):
    """Where NSIS keeps the CRC-32 it checks the file against at start, after checking that it
    is the one of the bytes as they are."""
    cabecalho = pe.find(b"\xef\xbe\xad\xdeNullsoftInst") - 4
    if cabecalho < 512:
        raise SystemExit("versao_do_desinstalador: not an NSIS uninstaller")
    posicao = cabecalho + u32(pe, cabecalho + 24) - 4
    if u32(pe, posicao) != zlib.crc32(pe[512:posicao]):
        raise SystemExit("versao_do_desinstalador: the uninstaller's CRC is not where NSIS 3 "
                         "keeps it")
    return posicao


def main():
    caminho, arquivo_valores = sys.argv[1:3]
    with open(arquivo_valores, encoding="utf-8") as f:
        valores = dict(linha.rstrip("\n").split("=", 1) for linha in f if "=" in linha)
    with open(caminho, "rb") as f:
        pe = bytearray(f.read())
    crc = posicao_do_crc(pe)
    inicio, tamanho, campo_tamanho = registro_de_versao(pe)
    raiz = No(pe, inicio)
    trocados = set()
    raiz.troca(valores, trocados)
    if trocados != set(valores):
        raise SystemExit("versao_do_desinstalador: the record has no %s"
                         % ", ".join(sorted(set(valores) - trocados)))
    novo = raiz.bytes()
    if len(novo) > tamanho:
        raise SystemExit("versao_do_desinstalador: the new record takes %d bytes, the old %d"
                         % (len(novo), tamanho))
    pe[inicio:inicio + tamanho] = novo + bytes(tamanho - len(novo))
    struct.pack_into("<I", pe, campo_tamanho, len(novo))
    struct.pack_into("<I", pe, crc, zlib.crc32(pe[512:crc]))
    with open(caminho, "wb") as f:
        f.write(pe)
    return 0


if __name__ == "__main__":
    sys.exit(main())
