// SPDX-License-Identifier: MIT
#include "contornos/janelas/ativacaomodal.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#ifdef MENSAGENS_XCB
#include <cstdlib>

#include <xcb/xcb.h>
#endif

// Windows keeps the activation on a modal window: activating the window it blocks activates the
// modal one, and closing the modal one activates its owner. X11 window managers and Wayland
// compositors leave both to the program. KWin, mutter and xfwm4 let a click or a focus change make
// the blocked frame the active window, where Alt+F4 then closes the frame, or nothing; metacity,
// icewm and weston activate no window once the About has gone, and keys go nowhere until a click.
// On Wayland the request goes through xdg-activation, which weston 10 lacks: there the reader's
// click is still needed.
//
// Qt 6.4 on X11 does pass the activation of a blocked window on to the modal one, but asks as an
// application with the time of the last event it saw, which is older than the click that
// activated the frame, and KWin and xfwm4 refuse it to prevent a stolen focus. The program asks
// as a pager does, as for the reader's own action, which is what it passes on. Remove this file
// once Qt or the desktops do both themselves.

namespace {
#ifdef MENSAGENS_XCB
xcb_atom_t atomo(xcb_connection_t *conexao, const char *nome)
{
    const xcb_intern_atom_cookie_t pedido =
        xcb_intern_atom(conexao, 0, uint16_t(qstrlen(nome)), nome);
    xcb_intern_atom_reply_t *resposta = xcb_intern_atom_reply(conexao, pedido, nullptr);
    const xcb_atom_t valor = resposta ? resposta->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(resposta); // NOLINT(cppcoreguidelines-no-malloc): xcb gives its replies by malloc
    return valor;
}

xcb_connection_t *conexaoX11()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// _NET_ACTIVE_WINDOW with source indication 2, which window managers grant at once.
bool pedeAtivacaoX11(QWidget *janela)
{
    xcb_connection_t *conexao = conexaoX11();
    if (!conexao)
        return false;
    static const xcb_atom_t janelaAtiva = atomo(conexao, "_NET_ACTIVE_WINDOW");
    xcb_client_message_event_t evento{};
    evento.response_type = XCB_CLIENT_MESSAGE;
    evento.format = 32;
    evento.window = xcb_window_t(janela->winId());
    evento.type = janelaAtiva;
    evento.data.data32[0] = 2;
    evento.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(conexao)).data->root;
    xcb_send_event(conexao, 0, raiz,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&evento));
    xcb_flush(conexao);
    return true;
}
#endif

void ativa(QWidget *janela)
{
    janela->raise();
#ifdef MENSAGENS_XCB
    if (pedeAtivacaoX11(janela))
        return;
#endif
    janela->activateWindow();
}

// Not from inside the platform's own change of activation.
void devolveAoModalDepois()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    QMetaObject::invokeMethod(
        modal,
        [modal = QPointer(modal)] {
            if (modal && modal->isVisible() && QApplication::activeModalWidget() == modal)
                ativa(modal);
        },
        Qt::QueuedConnection);
}

void devolveAoModal(QWindow *ativada)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (ativada && modal && ativada != modal->windowHandle() && ativada->type() != Qt::Popup &&
        ativada->type() != Qt::ToolTip)
        devolveAoModalDepois();
}

#ifdef MENSAGENS_XCB
// On X11 Qt takes the blocked window's focus for itself and tells the program nothing; the focus
// is seen here, as X reports it.
class FocoX11 : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &tipo, void *mensagem, qintptr * /*resultado*/) override
    {
        if (tipo != "xcb_generic_event_t")
            return false;
        const auto *evento = static_cast<const xcb_generic_event_t *>(mensagem);
        if ((evento->response_type & 0x7f) != XCB_FOCUS_IN)
            return false;
        const auto *foco = static_cast<const xcb_focus_in_event_t *>(mensagem);
        QWidget *modal = QApplication::activeModalWidget();
        if (foco->detail == XCB_NOTIFY_DETAIL_POINTER || !modal || !modal->isVisible() ||
            foco->event == xcb_window_t(modal->winId()))
            return false;
        for (QWidget *janela : QApplication::topLevelWidgets())
            if (janela != modal && janela->isVisible() &&
                janela->testAttribute(Qt::WA_WState_Created) &&
                xcb_window_t(janela->winId()) == foco->event)
                devolveAoModalDepois();
        return false;
    }
};
#endif
} // namespace

void AtivacaoModal::acompanha()
{
    static const bool ligado = [] {
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &devolveAoModal);
#ifdef MENSAGENS_XCB
        static FocoX11 focoX11;
        qApp->installNativeEventFilter(&focoX11);
#endif
        return true;
    }();
    Q_UNUSED(ligado);
}

void AtivacaoModal::devolveAo(QWidget *dono)
{
    // A minimised owner stays as the reader or the window manager left it.
    if (dono && dono->isVisible() && !dono->isMinimized() && !QApplication::activeModalWidget())
        ativa(dono);
}

void AtivacaoModal::retomaModal()
{
    devolveAoModalDepois();
}
