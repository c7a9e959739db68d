// SPDX-License-Identifier: MIT
#include "about/sobre.h"

#include "app/centraliza.h"
#include "app/master.h"
#include "contornos/arvore/focointerno.h"
#include "contornos/janelas/ativacaomodal.h"
#include "contornos/janelas/minimizacaowayland.h"

#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QWindow>

namespace {
Sobre *instanciaSobre = nullptr;

const QSize clienteDesenho(449, 285);

// The window names the faces of its design; these built-in free faces stand in for them, so
// that the window looks the same on every machine. Only this window uses them, so they are
// registered when it is first built, not at start-up.
//
// The labels ask for the built-in face itself, not for the design's name with the built-in face
// as its substitute: a substitute serves only where the named face is missing, and Windows has
// an "MS Sans Serif" of its own (so has Wine, from fonts-wine), which would then be taken.
QString sansEmbutida;
QString scriptEmbutida;

void registraFaces()
{
    const struct
    {
        const char *nome;
        const char *arquivo;
        QString *familia;
    } faces[] = {
        {"MS Sans Serif", ":/fonts/LiberationSans-Bold.ttf", &sansEmbutida},
        {"CommercialScript BT", ":/fonts/DancingScript-Regular.otf", &scriptEmbutida},
    };
    for (const auto &face : faces) {
        if (!face.familia->isEmpty())
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(face.arquivo));
        const QStringList familias = QFontDatabase::applicationFontFamilies(id);
        *face.familia = familias.isEmpty() ? QString::fromLatin1(face.nome) : familias.first();
    }
}

struct Rotulo
{
    const char *nome = nullptr;
    QRect caixa;
    // The script face at 18 pt, else the sans at 8.25 pt bold.
    bool titulo = false;
    // The system colour the label takes; NoRole where it has a colour of its own.
    QPalette::ColorRole corDoSistema = QPalette::NoRole;
    QColor cor;
    Qt::Alignment alinhamento;
};
} // namespace

Sobre &Sobre::instancia()
{
    if (!instanciaSobre)
        instanciaSobre = new Sobre;
    return *instanciaSobre;
}

void Sobre::descarta()
{
    delete instanciaSobre;
    instanciaSobre = nullptr;
}

Sobre::Sobre()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_figura(QStringLiteral(":/about/sobre.jpg"))
{
    registraFaces();
    setObjectName(QStringLiteral("Sobre"));
    setWindowTitle(QStringLiteral("Mensagens"));
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // The labels take no focus; the window does (an area inside it, once the window is built), so
    // that a screen reader has an object to start from while it is open. Qt gives it the focus
    // whenever it becomes active.
    setFocusPolicy(Qt::StrongFocus);
    setFocus();

    const QColor branco(255, 255, 255);
    const QColor roxo(128, 0, 128);
    const QColor azul(0, 0, 255);
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignTop;
    // In tab order, which is also the order in which a screen reader meets them.
    const Rotulo rotulos[] = {
        {"Label1", {136, 24, 153, 33}, true, QPalette::NoRole, branco, esquerda},
        {"Label2(0)", {32, 56, 97, 17}, false, QPalette::HighlightedText, {}, esquerda},
        {"Label2(1)", {32, 72, 185, 17}, false, QPalette::HighlightedText, {}, esquerda},
        {"Label3(0)", {296, 96, 137, 17}, false, QPalette::ButtonText, {}, direita},
        {"Label3(1)", {208, 112, 225, 17}, false, QPalette::ButtonText, {}, direita},
        {"Label3(2)", {32, 152, 401, 57}, false, QPalette::NoRole, roxo, direita},
        {"Label4", {32, 208, 401, 65}, false, QPalette::NoRole, azul, direita},
    };

    // The texts, one a line in the same order, live in one file of their own.
    QStringList textos;
    if (QFile arquivo(QStringLiteral(":/about/textos.txt")); arquivo.open(QIODevice::ReadOnly))
        textos = QString::fromUtf8(arquivo.readAll()).trimmed().split(u'\n');

    QLabel *anterior = nullptr;
    std::array<QLabel *, std::size(rotulos)> criados{};
    std::size_t i = 0;
    for (const Rotulo &r : rotulos) {
        auto *label = new QLabel(textos.value(qsizetype(i)), this);
        label->setObjectName(QString::fromLatin1(r.nome));
        label->setGeometry(r.caixa);
        label->setWordWrap(true);
        label->setAlignment(r.alinhamento);
        label->setFocusPolicy(Qt::NoFocus);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TranslucentBackground);

        QFont fonte(r.titulo ? scriptEmbutida : sansEmbutida);
        fonte.setPixelSize(r.titulo ? 24 : 11);
        fonte.setWeight(r.titulo ? QFont::Normal : QFont::Bold);
        label->setFont(fonte);

        // The window's background is the 3-D face, whose text role the labels would take.
        label->setForegroundRole(QPalette::WindowText);
        QPalette paleta = label->palette();
        paleta.setColor(QPalette::WindowText,
                        r.corDoSistema == QPalette::NoRole ? r.cor : paleta.color(r.corDoSistema));
        label->setPalette(paleta);

        // The labels tell about the window, which takes no focus, and so are marked as its
        // labels: a screen reader then reads the window's description, all seven texts in this
        // order, instead of picking out the loose labels of three words or more, which leaves out
        // the title and the author.
        label->setBuddy(this);

        if (anterior)
            setTabOrder(anterior, label);
        anterior = label;
        criados[i++] = label;
    }
    setAccessibleDescription(textos.join(u'\n'));
    focaPorDentro(this);
    Label1 = criados[0];
    Label2 = {criados[1], criados[2]};
    Label3 = {criados[3], criados[4], criados[5]};
    Label4 = criados[6];
}

void Sobre::preparaParaMostrar()
{
    // The window manager may have left the last showing maximised or full-screen.
    setWindowState(Qt::WindowNoState);
    resize(clienteDesenho);
    centraNaTela(this);
    // Owned by the frame, so that every desktop keeps it above the frame; it is still centred on
    // the screen.
    windowHandle()->setTransientParent(Master::instancia().windowHandle());
    connect(windowHandle(), &QWindow::windowStateChanged, this, &Sobre::fechaSeMinimizada,
            Qt::UniqueConnection);
}

// Minimised, the About window closes, and the frame takes input again. Closing is the one answer
// every platform allows. Keeping it from being minimised is not: openbox and KWin offer minimise
// on every resizable window whatever it asks for, and Qt's own decoration on Wayland draws the
// button. Restoring it is not either: a Wayland client cannot bring back a minimised window. A
// minimised modal window that stayed open would leave the frame waiting for a window the reader
// may have no way to find. Where the compositor minimises without telling the program (KWin's own
// decoration on Wayland), the frame's next activation asks for the About's instead, which brings
// it back where the compositor grants it.
//
// The notices of a state change may arrive in any order, so the window's state is read again once
// they are all in, and only that of the window now on the screen counts.
void Sobre::fechaSeMinimizada(Qt::WindowState estado)
{
    if (estado != Qt::WindowMinimized)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, janela = QPointer(windowHandle())] {
            if (janela && janela == windowHandle() && continuaMinimizada(janela) && isVisible())
                close();
        },
        Qt::QueuedConnection);
}

void Sobre::mostra()
{
    preparaParaMostrar();
    exec();
    // Closing destroys what is on the screen, the native window too, so that the next showing
    // starts from the design and from nothing the platform kept of this one. Qt on X11 keeps a
    // window that was withdrawn while minimised marked minimised, and the window manager's last
    // _NET_WM_STATE with it; shown again, such a window read that state back and closed itself
    // (QXcbWindow's WM_STATE handling, the same in Qt 6.8.2).
    destroy();
    AtivacaoModal::devolveAo(&Master::instancia());
}

void Sobre::paintEvent(QPaintEvent * /*event*/)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_figura);
}

// A dialog closes on Escape and answers Enter by default; this window offers neither.
void Sobre::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
