# SPDX-License-Identifier: MIT
"""What every part of the driver leans on: the failure that ends a case, the skip of a case that
cannot run on this machine, waiting for a condition, and child processes that end with the
driver."""

import ctypes
import signal
import subprocess
import time


class Falha(Exception):
    """A failure that ends the case where it stands; its message says what was found."""


class Pula(Exception):
    """A case that this machine cannot run, raised before it checks anything; its message says
    why. The case is reported skipped, not passed."""


# A driver's status when every case it ran was skipped: CTest's SKIP_RETURN_CODE for its tests.
PULADO = 77


def morre_com_o_pai():
    # A driver killed by CTest's timeout must not leave its X server or program behind.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def espera(condicao, limite, intervalo=0.1):
    """Polls condicao until it returns something true or limite seconds pass; returns the last
    value."""
    fim = time.monotonic() + limite
    while True:
        valor = condicao()
        if valor or time.monotonic() >= fim:
            return valor
        time.sleep(intervalo)


def para(processo):
    if processo.poll() is None:
        processo.terminate()
        try:
            processo.wait(5)
        except subprocess.TimeoutExpired:
            processo.kill()
            processo.wait(5)
