# SPDX-License-Identifier: MIT
"""Runs a QtTest program on a real X server with Qt's accessibility on.

    dbus-run-session -- python3 qtest_no_x.py PROGRAMA [ARGUMENTOS ...]

Starts Xvfb and openbox as the e2e cases do (tela.py), the accessibility bus on the session bus
it is given, and the program on the xcb platform. Offscreen, Qt has no accessibility backend and
drops every accessibility event before a test's update handler sees it; and only keys that the X
server delivers move the focus to a menu's window and back, as a reader's keys do.
"""

import subprocess
import sys
import tempfile

from programa import ambiente_qt
from tela import Tela


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    # Qt turns its accessibility on only once the accessibility bus is there.
    subprocess.run(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply",
                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                   check=True, stdout=subprocess.DEVNULL, timeout=30)
    with tempfile.TemporaryDirectory(prefix="mensagens-qtest-x-") as pasta, \
            Tela(pasta) as tela:
        env = ambiente_qt(tela.ambiente(), QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=pasta,
                          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        return subprocess.run(sys.argv[1:], env=env, timeout=600).returncode


if __name__ == "__main__":
    sys.exit(main())
