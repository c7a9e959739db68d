// SPDX-License-Identifier: MIT
// The About window: modal over the frame, its painting, labels and texts, the keys it ignores, and
// how it comes back after a move, a resize, a maximise or a minimise.
#include "programa.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QWindow>

using namespace Programa;

namespace {
// Compares the window's centre with the centre of the primary screen's available area and allows
// one pixel of difference on each axis, since integer rectangles can round their centre either
// way.
bool centrada(const QRect &janela)
{
    const QPoint d = janela.center() - QApplication::primaryScreen()->availableGeometry().center();
    return qAbs(d.x()) <= 1 && qAbs(d.y()) <= 1;
}
} // namespace

class TestSobre : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after each test function and after each data row, so each test reaches the
    // About window through its own iniciaEm call.
    void cleanup() { encerra(); }

    void sobreModalECentrado();
    void sobreFiguraEFaixaDeFundo();
    void sobreRotulos_data();
    void sobreRotulos();
    void sobreTextosCabemNasCaixas_data();
    void sobreTextosCabemNasCaixas();
    void sobreIgnoraEscEnterETab();
    void sobreVoltaAoDesenhoAoReabrir_data();
    void sobreVoltaAoDesenhoAoReabrir();
    void sobreMinimizadaFecha_data();
    void sobreMinimizadaFecha();
    void sobreReabertaDepoisDeMinimizada();
    void sobreRetomaAtivacao();
    void sobreNaoRearrumaAoRedimensionar();
};

void TestSobre::sobreModalECentrado()
{
    Master &master = iniciaEm(QDate(2026, 2, 2));
    // Records that the callback really ran: a true result from comSobreAberto alone would not
    // prove that these checks took place.
    bool visto = false;
    const auto verifica = [&](Sobre &sobre) {
        visto = true;
        QCOMPARE(sobre.windowModality(), Qt::ApplicationModal);
        QVERIFY(!sobre.parentWidget());
        // On the screen it belongs to the frame, which keeps it above the frame everywhere.
        QCOMPARE(sobre.windowHandle()->transientParent(), master.windowHandle());
        QCOMPARE(sobre.size(), QSize(449, 285));
        QVERIFY(centrada(sobre.geometry()));
        const Qt::WindowFlags f = sobre.windowFlags();
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(f & Qt::WindowSystemMenuHint);
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
        // The focus stays within the window, and no label takes it.
        QVERIFY(!sobre.focusWidget() || sobre.focusWidget()->window() == &sobre);
        QVERIFY(!qobject_cast<QLabel *>(sobre.focusWidget()));
        // The frame and its menu take no input meanwhile.
        QCOMPARE(QApplication::activeModalWidget(), &sobre);
    };
    // A false result ends the test here; the checks after it only run once the About window has
    // been opened and closed again.
    if (!comSobreAberto(master.mnuSobre, verifica))
        return;
    QVERIFY(visto);
    // Sobre::instancia() returns the same shared window each time, so this confirms it was hidden
    // once comSobreAberto returned.
    QVERIFY(!Sobre::instancia().isVisible());
}

void TestSobre::sobreFiguraEFaixaDeFundo()
{
    comSobreAberto(iniciaEm(QDate(2026, 2, 2)).mnuSobre, [](Sobre &sobre) {
        // Paint the window without its labels, to see the painting and background alone.
        for (QLabel *l : sobre.findChildren<QLabel *>())
            l->hide();
        // The grab is converted to RGB32 so that it compares pixel by pixel with the resource
        // picture, which is converted to the same format.
        const QImage tela = sobre.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage figura =
            QImage(QStringLiteral(":/about/sobre.jpg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(tela.size(), QSize(449, 285));
        // Columns 0 to 445 must match the picture exactly; the last three columns, 446 to 448, are
        // the strip painted in the palette's Button colour and are sampled at the top, middle and
        // bottom rows (0, 142, 284).
        QCOMPARE(tela.copy(0, 0, 446, 285), figura.copy(0, 0, 446, 285));
        const QColor fundo = sobre.palette().color(QPalette::Button);
        for (int x = 446; x < 449; ++x)
            for (int y : {0, 142, 284})
                QCOMPARE(tela.pixelColor(x, y), fundo);
        // The labels are shown again because the window is shared, and later tests read these
        // labels.
        for (QLabel *l : sobre.findChildren<QLabel *>())
            l->show();
    });
}

void TestSobre::sobreRotulos_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("caixa");
    QTest::addColumn<QString>("familia");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("negrito");
    QTest::addColumn<QColor>("cor");
    QTest::addColumn<bool>("aDireita");

    // The expected colours come from the application palette, so the author and rights rows follow
    // the active style, while the title and paragraph rows use fixed colours.
    const QPalette p = QApplication::palette();
    const QColor selecionado = p.color(QPalette::HighlightedText);
    const QColor botao = p.color(QPalette::ButtonText);
    const QString sans = QStringLiteral("Liberation Sans");
    QTest::newRow("Label1, the title") << "Label1" << QRect(136, 24, 153, 33) << "Dancing Script"
                                       << 24 << false << QColor(255, 255, 255) << false;
    QTest::newRow("Label2(0), author")
        << "Label2(0)" << QRect(32, 56, 97, 17) << sans << 11 << true << selecionado << false;
    QTest::newRow("Label2(1), credited")
        << "Label2(1)" << QRect(32, 72, 185, 17) << sans << 11 << true << selecionado << false;
    QTest::newRow("Label3(0), rights")
        << "Label3(0)" << QRect(296, 96, 137, 17) << sans << 11 << true << botao << true;
    QTest::newRow("Label3(1), publisher")
        << "Label3(1)" << QRect(208, 112, 225, 17) << sans << 11 << true << botao << true;
    QTest::newRow("Label3(2), first paragraph") << "Label3(2)" << QRect(32, 152, 401, 57) << sans
                                                << 11 << true << QColor(128, 0, 128) << true;
    QTest::newRow("Label4, second paragraph")
        << "Label4" << QRect(32, 208, 401, 65) << sans << 11 << true << QColor(0, 0, 255) << true;
}

// Reads the labels of the shared instance without opening it, so these properties must already be
// set before the window is ever shown.
void TestSobre::sobreRotulos()
{
    QFETCH(QString, nome);
    QFETCH(QRect, caixa);
    QFETCH(QString, familia);
    QFETCH(int, pixels);
    QFETCH(bool, negrito);
    QFETCH(QColor, cor);
    QFETCH(bool, aDireita);
    Sobre &sobre = Sobre::instancia();
    auto *label = sobre.findChild<QLabel *>(nome);
    QVERIFY(label);
    QCOMPARE(label->geometry(), caixa);
    // QFontInfo reports the face that was actually resolved, so a fallback to another family fails
    // here even when the requested family name is right.
    QCOMPARE(QFontInfo(label->font()).family(), familia);
    QCOMPARE(label->font().pixelSize(), pixels);
    QCOMPARE(label->font().bold(), negrito);
    QVERIFY(!label->font().italic() && !label->font().underline() && !label->font().strikeOut());
    QCOMPARE(label->palette().color(label->foregroundRole()), cor);
    // Rows with aDireita set expect AlignRight|AlignTop, and the others expect AlignLeft|AlignTop;
    // there is no vertical centring.
    QCOMPARE(label->alignment(), (aDireita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    QVERIFY(label->wordWrap());
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QVERIFY(!label->autoFillBackground());
    QVERIFY(!label->text().contains(u'\n'));
    QVERIFY(!label->text().contains(u'&'));
}

void TestSobre::sobreTextosCabemNasCaixas_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("ordem"); // line of the texts' file
    QTest::addColumn<int>("linhas");
    QTest::newRow("title") << "Label1" << 0 << 1;
    QTest::newRow("author") << "Label2(0)" << 1 << 1;
    QTest::newRow("credited") << "Label2(1)" << 2 << 1;
    QTest::newRow("rights") << "Label3(0)" << 3 << 1;
    QTest::newRow("publisher") << "Label3(1)" << 4 << 1;
    // Only the two paragraphs may wrap: the first paragraph gets up to 4 lines in its 57 px box,
    // and the second gets up to 5 lines in 65 px.
    QTest::newRow("first paragraph") << "Label3(2)" << 5 << 4;
    QTest::newRow("second paragraph") << "Label4" << 6 << 5;
}

// Each label shows its line of the texts' file whole. Laid out with the faces the window really
// uses: each line fits the box's width, and no line
// falls below its bottom.
void TestSobre::sobreTextosCabemNasCaixas()
{
    QFETCH(QString, nome);
    QFETCH(int, ordem);
    QFETCH(int, linhas);
    auto *label = Sobre::instancia().findChild<QLabel *>(nome);
    QVERIFY(label);
    const QStringList textos = textosDoSobre();
    // The texts' file must have exactly seven entries, one for each label, indexed 0 to 6 by the
    // ordem column.
    QCOMPARE(textos.size(), 7);
    QVERIFY(!label->text().isEmpty());
    QCOMPARE(label->text(), textos.at(ordem));

    // The layout uses the label's own font and wraps at word boundaries, as the label's wordWrap
    // does.
    QTextLayout leiaute(label->text(), label->font());
    QTextOption opcao;
    opcao.setWrapMode(QTextOption::WordWrap);
    leiaute.setTextOption(opcao);
    leiaute.beginLayout();
    int contadas = 0;
    qreal fundo = 0;
    // Each line is given the label's width and placed at the running bottom; a word wider than the
    // box cannot be broken by WordWrap, so its natural width exceeds the box and the message
    // prints that line.
    for (QTextLine linha = leiaute.createLine(); linha.isValid(); linha = leiaute.createLine()) {
        linha.setLineWidth(label->width());
        linha.setPosition(QPointF(0, fundo));
        QVERIFY2(linha.naturalTextWidth() <= label->width(),
                 qPrintable(label->text().mid(linha.textStart(), linha.textLength())));
        // fundo sums the line heights: for Label4, five lines must average no more than 65 / 5 =
        // 13 px each to pass the check below.
        fundo += linha.height();
        ++contadas;
    }
    leiaute.endLayout();
    QVERIFY2(contadas <= linhas, qPrintable(QString::number(contadas)));
    QVERIFY2(fundo <= label->height(), qPrintable(QString::number(fundo)));
}

void TestSobre::sobreIgnoraEscEnterETab()
{
    Master &master = iniciaEm(QDate(2026, 2, 2));
    bool aindaAberto = false;
    const auto verifica = [&](Sobre &sobre) {
        // After each of the four keys the window must still be visible, so none of them closes it
        // on its own.
        for (Qt::Key tecla : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}) {
            QTest::keyClick(&sobre, tecla);
            QVERIFY(sobre.isVisible());
        }
        aindaAberto = sobre.isVisible();
        // The result stays 0 after these keys.
        QCOMPARE(sobre.result(), 0);
    };
    if (!comSobreAberto(master.mnuSobre, verifica))
        return;
    QVERIFY(aindaAberto);
}

void TestSobre::sobreVoltaAoDesenhoAoReabrir_data()
{
    QTest::addColumn<Qt::WindowState>("estado");
    QTest::newRow("moved and enlarged") << Qt::WindowNoState;
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full-screen") << Qt::WindowFullScreen;
}

void TestSobre::sobreVoltaAoDesenhoAoReabrir()
{
    QFETCH(Qt::WindowState, estado);
    Master &master = iniciaEm(QDate(2026, 2, 2));
    const auto mexe = [estado](Sobre &sobre) {
        // The window is moved 90 px right and 40 px up, then resized to 600x420, so any geometry
        // kept for the next opening would show in the later comparison.
        sobre.move(sobre.pos() + QPoint(90, -40));
        sobre.resize(600, 420);
        // As the window manager does it: on the window, not through the widget.
        sobre.windowHandle()->setWindowState(estado);
        // The widget learns of the QWindow's new state asynchronously, hence the retrying
        // comparison.
        QTRY_COMPARE(sobre.windowState(), Qt::WindowStates(estado));
    };
    if (!comSobreAberto(master.mnuSobre, mexe))
        return;

    QRect reaberto;
    Qt::WindowStates estadoReaberto;
    const auto mede = [&](Sobre &sobre) {
        reaberto = sobre.geometry();
        // The widget's and the native window's states are combined, so a leftover state in either
        // one fails the comparison with WindowNoState.
        estadoReaberto = sobre.windowState() | sobre.windowHandle()->windowStates();
    };
    if (!comSobreAberto(master.mnuSobre, mede))
        return;
    QCOMPARE(estadoReaberto, Qt::WindowNoState);
    QCOMPARE(reaberto.size(), QSize(449, 285));
    QVERIFY(centrada(reaberto));
}

// A platform that draws a minimise button anyway: minimised, the About window closes and the frame
// gets the keyboard back. The states come as the platform's notices may, in one burst.
void TestSobre::sobreMinimizadaFecha_data()
{
    // Each row's states are set one right after another, with no event processing between them, to
    // imitate a burst of platform notices.
    QTest::addColumn<QList<Qt::WindowState>>("estados");
    QTest::addColumn<bool>("fecha");

    // Only the rows whose last state is minimised expect the window to close; a restore right
    // after a minimise, or a maximise, leaves it open.
    QTest::newRow("minimised") << QList{Qt::WindowMinimized} << true;
    QTest::newRow("normal notice, then minimised")
        << QList{Qt::WindowNoState, Qt::WindowMinimized} << true;
    QTest::newRow("minimised, then restored at once")
        << QList{Qt::WindowMinimized, Qt::WindowNoState} << false;
    QTest::newRow("maximised") << QList{Qt::WindowMaximized} << false;
}

void TestSobre::sobreMinimizadaFecha()
{
    QFETCH(QList<Qt::WindowState>, estados);
    QFETCH(bool, fecha);
    Master &master = iniciaEm(QDate(2026, 2, 2));
    // The frame must hold the focus first, so that the final check proves the focus came back to
    // it.
    QTRY_COMPARE(QGuiApplication::focusWindow(), master.windowHandle());
    bool abertaDepois = false;
    const auto minimiza = [&](Sobre &sobre) {
        for (Qt::WindowState estado : estados)
            sobre.windowHandle()->setWindowState(estado);
        // Five rounds of event processing let the queued state notices be handled before
        // visibility is read.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        abertaDepois = sobre.isVisible();
    };
    if (!comSobreAberto(master.mnuSobre, minimiza))
        return;
    QCOMPARE(abertaDepois, !fecha);
    QVERIFY(!Sobre::instancia().isVisible());
    // No modal widget remains, so the frame takes input again.
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(QGuiApplication::focusWindow(), master.windowHandle());
}

// Shown again after a minimise, the About window is a window of its own: nothing of the minimised
// one is left to tell it its state, and it stays open at its design, with the keyboard in it.
void TestSobre::sobreReabertaDepoisDeMinimizada()
{
    Master &master = iniciaEm(QDate(2026, 2, 2));
    // A QPointer turns null when its QWindow is destroyed, so it shows whether the minimised
    // native window survived.
    QPointer<QWindow> minimizada;
    const auto minimiza = [&minimizada](Sobre &sobre) {
        minimizada = sobre.windowHandle();
        sobre.windowHandle()->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!sobre.isVisible());
    };
    if (!comSobreAberto(master.mnuSobre, minimiza))
        return;
    // The minimised window's handle must be gone, so the next opening builds a fresh QWindow with
    // no minimised state.
    QVERIFY(!minimizada);

    const auto verifica = [](Sobre &sobre) {
        QTRY_COMPARE(QGuiApplication::focusWindow(), sobre.windowHandle());
        // Extra event rounds give any late minimise notice a chance to close the window before
        // visibility is checked.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QVERIFY(sobre.isVisible());
        QCOMPARE(sobre.windowHandle()->windowStates(), Qt::WindowNoState);
        QCOMPARE(sobre.size(), QSize(449, 285));
        QVERIFY(centrada(sobre.geometry()));
    };
    if (!comSobreAberto(master.mnuSobre, verifica))
        return;
    QTRY_COMPARE(QGuiApplication::focusWindow(), master.windowHandle());
}

// Activating the frame while the About window is open gives the activation back to the About
// window, so that the keys the reader types, Alt+F4 among them, reach it and not the frame.
void TestSobre::sobreRetomaAtivacao()
{
    Master &master = iniciaEm(QDate(2026, 2, 2));
    const auto ativaAMoldura = [&master](Sobre &sobre) {
        QTRY_COMPARE(QGuiApplication::focusWindow(), sobre.windowHandle());
        // The spy counts focus changes: activating the frame must move the focus to it first and
        // then back to the About window, which means at least two emissions.
        QSignalSpy ativacoes(qApp, &QGuiApplication::focusWindowChanged);
        master.activateWindow();
        QTRY_VERIFY(ativacoes.size() >= 2);
        // The first emission's argument is the frame's window, which proves the activation did
        // reach the frame before being taken back.
        QCOMPARE(ativacoes.first().first().value<QWindow *>(), master.windowHandle());
        QTRY_COMPARE(QGuiApplication::focusWindow(), sobre.windowHandle());
        QVERIFY(sobre.isVisible());
    };
    if (!comSobreAberto(master.mnuSobre, ativaAMoldura))
        return;
    QTRY_COMPARE(QGuiApplication::focusWindow(), master.windowHandle());
}

void TestSobre::sobreNaoRearrumaAoRedimensionar()
{
    comSobreAberto(iniciaEm(QDate(2026, 2, 2)).mnuSobre, [](Sobre &sobre) {
        auto *paragrafo = sobre.findChild<QLabel *>(QStringLiteral("Label4"));
        // Both a larger size and a smaller size leave Label4 at its design box, so the layout is
        // fixed rather than recomputed on resize.
        for (QSize tamanho : {QSize(700, 500), QSize(200, 120)}) {
            sobre.resize(tamanho);
            QCOMPARE(paragrafo->geometry(), QRect(32, 208, 401, 65));
        }
        sobre.resize(700, 500);
        const QImage tela = sobre.grab().toImage();
        const QColor fundo = sobre.palette().color(QPalette::Button);
        // At 700x500 the points (600,100) and (100,450) lie outside the 449x285 design, and they
        // must show the Button background colour.
        QCOMPARE(tela.pixelColor(600, 100), fundo);
        QCOMPARE(tela.pixelColor(100, 450), fundo);
    });
}

// Generates main(), which creates the QApplication and runs the private slots of TestSobre.
QTEST_MAIN(TestSobre)

#include "test_sobre.moc"
