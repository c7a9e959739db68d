# SPDX-License-Identifier: MIT
"""The built mensagens under Wayland: weston's headless backend, Qt's wayland platform.

A smoke case: the program starts on a date set by libfaketime and shows that day's page, as a
screenshot through weston's screenshooter shows. The headless backend has no input devices, so
menus are not driven here; e2e.py drives them under X.

    wayland.py --programa build/mensagens --assets assets --falhas DIR
"""

import argparse
import glob
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

import e2e

TELA = (1280, 1024)
DIA = 15


def captura(pasta, ambiente):
    """A screenshot of weston's output, or None."""
    for arquivo in glob.glob(os.path.join(pasta, "wayland-screenshot-*.png")):
        os.remove(arquivo)
    resultado = subprocess.run(["weston-screenshooter"], env=ambiente, cwd=pasta,
                               capture_output=True, timeout=20)
    arquivos = glob.glob(os.path.join(pasta, "wayland-screenshot-*.png"))
    if resultado.returncode != 0 or not arquivos:
        return None
    return Image.open(arquivos[0]).convert("RGB")


def caixa_azul(imagem):
    """The inside of the page box: the rows and columns that are light blue for a good part of
    their length, as the background round the page picture is."""
    canais = [c.point(lambda v, alvo=alvo: 255 if abs(v - alvo) <= 2 else 0)
              for c, alvo in zip(imagem.split(), e2e.AZUL_CLARO)]
    azul = ImageChops.multiply(ImageChops.multiply(canais[0], canais[1]), canais[2])
    largura, altura = azul.size
    linhas = [y for y in range(altura)
              if azul.crop((0, y, largura, y + 1)).histogram()[255] > 200]
    colunas = [x for x in range(largura)
               if azul.crop((x, 0, x + 1, altura)).histogram()[255] > 200]
    if not linhas or not colunas:
        return None
    return colunas[0], linhas[0], colunas[-1] + 1, linhas[-1] + 1


def pagina_de_hoje(caso, pasta, ambiente):
    """Waits until the screen shows page DIA's picture; a check that fails after 20 seconds."""
    ultimo = {}

    def confere():
        imagem = captura(pasta, ambiente)
        if imagem is None:
            return False
        caixa = caixa_azul(imagem)
        ultimo["v"] = (imagem, caixa, None)
        if not caixa:
            return False
        x0, y0, x1, y1 = caixa
        esperada = e2e.pagina_esperada(caso.assets, DIA, (x1 - x0, y1 - y0))
        erros = e2e.diferentes(imagem.crop(caixa), esperada)
        ultimo["v"] = (imagem, caixa, erros)
        return erros <= (x1 - x0) * (y1 - y0) * e2e.TOLERANCIA_PAGINA

    if e2e.espera(confere, 20, 0.5):
        return True
    imagem, caixa, erros = ultimo.get("v", (None, None, None))
    return caso.verifica(False, "under Wayland the screen does not show page %d (light blue box "
                         "%s, %s pixels differ)" % (DIA, caixa, erros), imagem, "page")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--programa", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--falhas", required=True)
    args = parser.parse_args()
    e2e.Caso.programa = os.path.abspath(args.programa)
    e2e.Caso.assets = os.path.abspath(args.assets)
    e2e.Caso.falhas = os.path.abspath(args.falhas)
    caso = e2e.Caso("wayland")
    caso.assets = e2e.Caso.assets

    pasta = tempfile.mkdtemp(prefix="mensagens-wayland-")
    os.chmod(pasta, 0o700)
    ambiente = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "LD_PRELOAD", "FAKETIME")}
    ambiente.update(XDG_RUNTIME_DIR=pasta, WAYLAND_DISPLAY="wayland-mensagens")
    processos = []
    try:
        with open(os.path.join(pasta, "weston.log"), "wb") as log:
            # The pixman renderer draws the output, which the screenshooter then reads; --debug
            # lets the screenshooter in.
            processos.append(subprocess.Popen(
                ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug",
                 "--socket=wayland-mensagens", "--width=%d" % TELA[0], "--height=%d" % TELA[1],
                 "--idle-time=0"], env=ambiente, stdout=log, stderr=log,
                preexec_fn=e2e.morre_com_o_pai))
        if not e2e.espera(lambda: os.path.exists(os.path.join(pasta, "wayland-mensagens")), 20):
            raise e2e.Falha("weston did not start")
        programa = dict(ambiente, QT_QPA_PLATFORM="wayland", TZ="UTC",
                        LD_PRELOAD=e2e.LIBFAKETIME, FAKETIME="@2027-03-%02d 10:00:00" % DIA)
        for variavel in e2e.VARIAVEIS_QT:
            programa.pop(variavel, None)
        with open(os.path.join(pasta, "mensagens.log"), "wb") as log:
            app = subprocess.Popen([e2e.Caso.programa], env=programa, stdout=log, stderr=log,
                                   preexec_fn=e2e.morre_com_o_pai)
        processos.append(app)
        pagina_de_hoje(caso, pasta, ambiente)
        caso.verifica(app.poll() is None, "under Wayland the program ended by itself")
    except e2e.Falha as falha:
        caso.erros.append(str(falha))
        print("FAIL: %s" % falha, flush=True)
    finally:
        for processo in reversed(processos):
            e2e.para(processo)
        if caso.erros:
            for log in ("weston.log", "mensagens.log"):
                os.makedirs(e2e.Caso.falhas, exist_ok=True)
                destino = os.path.join(e2e.Caso.falhas, "wayland-" + log)
                shutil.copyfile(os.path.join(pasta, log), destino)
                print("log: " + destino, flush=True)
        shutil.rmtree(pasta, ignore_errors=True)
    print("%s: wayland" % ("FAIL" if caso.erros else "PASS"), flush=True)
    return 1 if caso.erros else 0


if __name__ == "__main__":
    sys.exit(main())
