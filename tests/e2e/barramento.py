# SPDX-License-Identifier: MIT
"""The accessibility bus, as an assistive tool other than Orca meets the program there: by plain
D-Bus calls to its objects, through Gio, on the bus that the session bus's org.a11y.Bus names."""

from gi.repository import Gio, GLib

from comum import Falha, espera


class BarramentoA11y:
    """The accessibility bus, and the name on it of the program with process id pid."""

    RAIZ = "/org/a11y/atspi/accessible/root"
    PROPRIEDADES = "org.freedesktop.DBus.Properties"

    def __init__(self, pid):
        sessao = Gio.bus_get_sync(Gio.BusType.SESSION)
        endereco = sessao.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), 0, 5000, None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            endereco, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.acha(pid)

    def acha(self, pid):
        """Finds the name on the bus of the program with process id pid."""
        self.nome = espera(lambda: self.nome_de(pid), 10, 0.2)
        if not self.nome:
            raise Falha("gave up waiting for the program's name on the accessibility bus")

    def chama(self, destino, caminho, interface, metodo, *argumentos, tipos="", limite=5000):
        """The call's answer, unpacked; a GLib.Error when it is an error or none comes within
        limite milliseconds."""
        return self.bus.call_sync(destino, caminho, interface, metodo,
                                  GLib.Variant("(%s)" % tipos, argumentos) if tipos else None,
                                  None, 0, limite, None).unpack()

    def nome_de(self, pid):
        barramento = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
        for nome in self.chama(*barramento, "ListNames")[0]:
            try:
                if nome.startswith(":") and self.chama(
                        *barramento, "GetConnectionUnixProcessID", nome, tipos="s")[0] == pid:
                    return nome
            except GLib.Error:  # gone meanwhile
                pass
        return None

    def get_all(self, interface):
        return self.chama(self.nome, self.RAIZ, self.PROPRIEDADES, "GetAll", interface,
                          tipos="s")[0]

    def locale(self):
        return self.chama(self.nome, self.RAIZ, "org.a11y.atspi.Application", "GetLocale", 0,
                          tipos="u")[0]
