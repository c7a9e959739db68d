// SPDX-License-Identifier: MIT
#include "app/master.h"

#include "about/sobre.h"
#include "app/centraliza.h"
#include "app/teclasdosmenus.h"
#include "contornos/janelas/ativacaomodal.h"
#include "contornos/menus/leitornosmenus.h"
#include "pages/catalogo.h"
#include "pages/dia.h"
#include "pages/janeladia.h"
#include "pages/recursos.h"
#include "selection/funcfrases.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QWindow>

#include <cstdlib>

namespace {
Master *instanciaMaster = nullptr;

const QSize clienteInicial(625, 463);
} // namespace

Master &Master::cria()
{
    if (instanciaMaster)
        qFatal("Master::cria(): the frame already exists");
    // While the About window is open, the keyboard stays on it.
    AtivacaoModal::acompanha();
    instanciaMaster = new Master;
    instanciaMaster->MDIForm_Load();
    return *instanciaMaster;
}

Master &Master::instancia()
{
    if (!instanciaMaster)
        qFatal("Master::instancia(): there is no frame; Master::cria() makes it");
    return *instanciaMaster;
}

void Master::descarta()
{
    Sobre::descarta();
    Dia::descartaTodas();
    delete instanciaMaster;
    instanciaMaster = nullptr;
}

Master::Master() : area(new QMdiArea)
{
    instanciaMaster = this;
    setObjectName(QStringLiteral("Master"));
    setWindowTitle(QStringLiteral("Mensagens do livro \"Trevania\""));
    setWindowIcon(QIcon(QStringLiteral(":/icon/mensagens.ico")));

    area->setObjectName(QStringLiteral("area"));
    area->setBackground(palette().brush(QPalette::Dark));
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCentralWidget(area);

    criaMenus();

    const int bordas = 2 * area->frameWidth();
    resize(clienteInicial.width() + bordas,
           clienteInicial.height() + bordas + menuBar()->sizeHint().height());
    layout()->activate();
    // The layout gives the menu bar its height for the frame's width, which can be a pixel more
    // than its size hint (Qt's Windows style); the workspace is what must have the design's size.
    const QSize falta = clienteInicial + QSize(bordas, bordas) - area->size();
    if (!falta.isNull()) {
        resize(size() + falta);
        layout()->activate();
    }
}

void Master::criaMenus()
{
    QMenuBar *barra = menuBar();

    mnuArquivo = barra->addMenu(QStringLiteral("&Arquivo"));
    mnuArquivo->setObjectName(QStringLiteral("mnuArquivo"));
    mnuSair = mnuArquivo->addAction(QStringLiteral("&Sair"), this, &Master::mnuSair_Click);
    mnuSair->setObjectName(QStringLiteral("mnuSair"));

    mnuMensagens = barra->addMenu(QStringLiteral("&Geral"));
    mnuMensagens->setObjectName(QStringLiteral("mnuMensagens"));
    for (const EntradaCatalogo &entrada : catalogo) {
        const auto k = qint16(entrada.numero);
        QAction *item =
            mnuMensagens->addAction(Recursos::titulo(k), this, [this, k] { mnuMensagem_Click(k); });
        item->setObjectName(Recursos::nomeItemMenu(k));
        mnuMensagem[std::size_t(k - 1)] = item;
    }

    mnuHoje = barra->addAction(QStringLiteral("&Hoje"), this, &Master::mnuHoje_Click);
    mnuHoje->setObjectName(QStringLiteral("mnuHoje"));
    mnuHoje->setEnabled(false);

    mnuAjunda = barra->addMenu(QStringLiteral("Aj&uda"));
    mnuAjunda->setObjectName(QStringLiteral("mnuAjunda"));
    mnuSobre = mnuAjunda->addAction(QStringLiteral("&Sobre"), this, &Master::mnuSobre_Click);
    mnuSobre->setObjectName(QStringLiteral("mnuSobre"));

    // A reader that enters a menu hears its name, as the menu bar shows it.
    for (QMenu *menu : {mnuArquivo, mnuMensagens, mnuAjunda})
        menu->setAccessibleName(QString(menu->title()).remove(u'&'));
    preparaMenusParaLeitor(barra);
    // Installed last, the frame's own keys see a key first: the press and release of F10, and
    // Home and End in a menu, stop there.
    new TeclasDosMenus(barra);
}

// While the About window is open the frame takes no input, and cannot be closed: a close request
// (Alt+F4, a window list's or a taskbar's close) brings the reader back to the About window
// instead. Qt refuses the window manager's close on X11 and Windows, but takes the compositor's on
// Wayland, where it would end the program with the About window still open.
void Master::closeEvent(QCloseEvent *event)
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
        event->ignore();
        AtivacaoModal::retomaModal();
        return;
    }
    QMainWindow::closeEvent(event);
}

void Master::mostraCentrada()
{
    centraNaTela(this);
    showNormal();
}

// The workspace inside its borders. Its viewport is laid out only once the frame is shown, and the
// first page already reads this size in the load step, so it is taken from the workspace itself.
int Master::larguraCliente() const
{
    return area->contentsRect().width();
}

int Master::alturaCliente() const
{
    return area->contentsRect().height();
}

QMdiSubWindow *Master::janelaFilhaAtiva() const
{
    return area->currentSubWindow();
}

// Not const: closing a child window changes the frame, which the check cannot see through the
// pointer it goes by. The page's instance closes it, as it owns it.
// NOLINTNEXTLINE(readability-make-member-function-const)
void Master::fechaJanelaFilhaAtiva()
{
    if (auto *pagina = qobject_cast<JanelaDia *>(janelaFilhaAtiva()))
        Dia::instancia(pagina->numero()).fecha();
}

void Master::MDIForm_Load()
{
    FuncFrases::MostraHoje();
}

void Master::mnuMensagem_Click(qint16 k)
{
    FuncFrases::MostraDia(k);
}

void Master::mnuHoje_Click()
{
    fechaJanelaFilhaAtiva();
    mnuHoje->setEnabled(false);
    FuncFrases::MostraHoje();
}

void Master::mnuSair_Click()
{
    // Ends at once: no window closes first and no later step of the program runs.
    std::_Exit(EXIT_SUCCESS);
}

void Master::mnuSobre_Click()
{
    Sobre::instancia().mostra();
}
