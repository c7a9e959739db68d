// SPDX-License-Identifier: MIT
#include "app/acessibilidade.h"
#include "pages/caixafigura.h"
#include "pages/catalogo.h"
#include "pages/dia.h"
#include "pages/figurapagina.h"
#include "pages/leituradapagina.h"
#include "pages/recursos.h"
#include "pages/textodapagina.h"
#include "programa.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace Programa;
using namespace Qt::StringLiterals;

namespace {
// Whether the picture has the text's ink anywhere in `caixa`: the picture is transparent but for
// the text and the stars, which stay in the side strips.
bool temTinta(const QImage &figura, const QRectF &caixa)
{
    const QRect r = caixa.toAlignedRect().intersected(figura.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qAlpha(figura.pixel(x, y)) > 128)
                return true;
        }
    return false;
}

QRectF uniao(const TextoDaPagina &t, qsizetype inicio, qsizetype fim)
{
    QRectF caixa;
    for (qsizetype i = inicio; i < fim; ++i)
        caixa = caixa.isNull() ? t.retangulo(int(i)) : caixa.united(t.retangulo(int(i)));
    return caixa;
}

// Makes the frame the active window, with the page's picture box focused, as a reader finds it.
bool comFoco(Master &master, CaixaFigura *caixa)
{
    master.activateWindow();
    return QTest::qWaitForWindowActive(&master) &&
           QTest::qWaitFor([caixa] { return QApplication::focusWidget() == caixa; });
}

CaixaFigura *caixaAberta(int numero)
{
    FuncFrases::MostraDia(qint16(numero));
    return Dia::instancia(numero).janela()->Picture1;
}
} // namespace

class TestTextoDaPagina : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { instalaAcessibilidade(); }
    void cleanup() { encerra(); }

    void linhasEmOrdemDeLeitura_data();
    void linhasEmOrdemDeLeitura();
    void referenciaSobreADesenhada_data();
    void referenciaSobreADesenhada();
    void corteSobreODesenhado();
    void fronteiras_data();
    void fronteiras();
    void foraDoTexto();
    void pontoDaTela();
    void teclasMovemAPosicao_data();
    void teclasMovemAPosicao();
    void marcaSoDepoisDaPrimeiraTecla();
    void menuAbertoFicaComAsTeclas();
    void barraPeloAltFicaComAsTeclas();
    void paginaAbreNoInicio();
};

void TestTextoDaPagina::linhasEmOrdemDeLeitura_data()
{
    QTest::addColumn<int>("numero");
    for (const EntradaCatalogo &e : catalogo)
        QTest::addRow("page %d", e.numero) << e.numero;
}

// The text's lines are the picture's, top to bottom, and hold the whole text between them; each
// character a reader hears as drawn lies on the picture's ink, inside its line's box.
void TestTextoDaPagina::linhasEmOrdemDeLeitura()
{
    QFETCH(int, numero);
    const TextoDaPagina t(numero);
    const QImage figura = figuraPagina(numero, 1).toImage();
    QVERIFY(t.tamanho() > 500);
    // Words said in place of what is drawn lie spread over it, in slices that may fall between
    // its glyphs: those are checked whole, below.
    QList<bool> ditoNoLugar(t.tamanho(), false);
    const qsizetype referencia = t.texto().indexOf(u"” "_s) + 2;
    for (qsizetype i = referencia; i < t.texto().indexOf(u".\n\n"_s); ++i)
        ditoNoLugar[i] = true;
    for (qsizetype corte = t.texto().indexOf(u"trecho omitido"_s); corte >= 0;
         corte = t.texto().indexOf(u"trecho omitido"_s, corte + 1))
        for (qsizetype i = corte; i < corte + 14; ++i)
            ditoNoLugar[i] = true;
    QVERIFY(t.linhas() > 6);
    QCOMPARE(t.texto().left(t.texto().indexOf(u'\n')),
             u"%1. %2"_s.arg(numero).arg(Recursos::titulo(numero)));
    QCOMPARE(t.trechoDaLinha(0), std::pair(0, int(QString::number(numero).size()) + 2));
    int fimAnterior = 0;
    qreal topoAnterior = -1;
    for (int k = 0; k < t.linhas(); ++k) {
        const auto [inicio, fim] = t.trechoDaLinha(k);
        QCOMPARE(inicio, fimAnterior);
        QVERIFY2(fim > inicio, qPrintable(u"line %1 is empty"_s.arg(k)));
        fimAnterior = fim;
        const QRectF caixa = t.caixaDaLinha(k);
        QVERIFY(caixa.top() > topoAnterior);
        topoAnterior = caixa.top();
        QVERIFY(QRectF(figura.rect()).contains(caixa));
        for (int i = inicio; i < fim; ++i) {
            QCOMPARE(t.linhaDe(i), k);
            const QRectF r = t.retangulo(i);
            QVERIFY2(caixa.adjusted(-0.01, -0.01, 0.01, 0.01).contains(r),
                     qPrintable(u"character %1 of line %2 off its line"_s.arg(i).arg(k)));
            if (t.texto().at(i).isLetterOrNumber() && !ditoNoLugar[i])
                QVERIFY2(
                    temTinta(figura, r),
                    qPrintable(u"no ink under character %1, '%2'"_s.arg(i).arg(t.texto().at(i))));
        }
    }
    QCOMPARE(fimAnterior, t.tamanho());
}

void TestTextoDaPagina::referenciaSobreADesenhada_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("page 1") << 1 << u"Mateus, capítulo 5, versículo 16"_s;
    QTest::newRow("page 4, a long book name")
        << 4 << u"Primeira Epístola de Paulo aos Tessalonicenses, capítulo 5, versículo 21"_s;
    QTest::newRow("page 27, two verses") << 27 << u"Efésios, capítulo 6, versículos 1 e 2"_s;
}

// The reference said in words lies on the reference as drawn: the epigraph's last word, right
// against the text column's right edge, and each of its characters on a slice of it in order.
void TestTextoDaPagina::referenciaSobreADesenhada()
{
    QFETCH(int, numero);
    QFETCH(QString, referencia);
    const TextoDaPagina t(numero);
    const QImage figura = figuraPagina(numero, 1).toImage();
    const qsizetype onde = t.texto().indexOf(referencia);
    QVERIFY(onde > 0);
    const QRectF caixa = uniao(t, onde, onde + referencia.size());
    QVERIFY(temTinta(figura, caixa));
    const qreal direita = entradaCatalogo(numero).larguraFigura - 22;
    QVERIFY2(qAbs(caixa.right() - direita) < 1, qPrintable(QString::number(caixa.right())));
    QVERIFY(caixa.width() < 120); // "(1Ts 5:21)", not the line
    // Nothing before it on its line lies on it.
    const QRectF antes = t.retangulo(int(onde) - 2);
    QVERIFY(antes.right() <= caixa.left() + 0.01);
    for (qsizetype i = onde + 1; i < onde + referencia.size(); ++i)
        QVERIFY(t.retangulo(int(i)).left() >= t.retangulo(int(i - 1)).left());
}

// "trecho omitido" lies on the "[…]" it stands for, a short mark on the line, with ink.
void TestTextoDaPagina::corteSobreODesenhado()
{
    const TextoDaPagina t(2);
    const QImage figura = figuraPagina(2, 1).toImage();
    const qsizetype onde = t.texto().indexOf(u"trecho omitido"_s);
    QVERIFY(onde > 0);
    const QRectF caixa = uniao(t, onde, onde + 14);
    QVERIFY(temTinta(figura, caixa));
    QVERIFY2(caixa.width() < 25, qPrintable(QString::number(caixa.width())));
    QCOMPARE(t.linhaDe(int(onde)), t.linhaDe(int(onde) + 13));
}

void TestTextoDaPagina::fronteiras_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("deslocamento");
    QTest::addColumn<int>("quando"); // -1 before, 0 at, 1 after
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("inicio");
    const auto linha = int(QAccessible::LineBoundary);
    const auto palavra = int(QAccessible::WordBoundary);
    const auto caractere = int(QAccessible::CharBoundary);
    const auto frase = int(QAccessible::SentenceBoundary);
    QTest::newRow("first line at the start") << linha << 0 << 0 << u"14. "_s << 0;
    QTest::newRow("second line after the first") << linha << 0 << 1 << u"Igreja Livre\n"_s << 4;
    QTest::newRow("first line before the second") << linha << 5 << -1 << u"14. "_s << 0;
    QTest::newRow("no line before the first") << linha << 2 << -1 << QString() << -1;
    QTest::newRow("a word at the start, to the next word") << palavra << 0 << 0 << u"14. "_s << 0;
    QTest::newRow("the title's first word") << palavra << 6 << 0 << u"Igreja "_s << 4;
    QTest::newRow("the word after, to the end of its line")
        << palavra << 6 << 1 << u"Livre\n“"_s << 11;
    QTest::newRow("the word before") << palavra << 6 << -1 << u"14. "_s << 0;
    QTest::newRow("no word before the first") << palavra << 1 << -1 << QString() << -1;
    QTest::newRow("a character") << caractere << 4 << 0 << u"I"_s << 4;
    QTest::newRow("the character after") << caractere << 4 << 1 << u"g"_s << 5;
    QTest::newRow("a sentence") << frase << 0 << 0 << u"14. "_s << 0;
}

// The accessible text by line (the picture's), word, character and sentence, at its start.
void TestTextoDaPagina::fronteiras()
{
    QFETCH(int, tipo);
    QFETCH(int, deslocamento);
    QFETCH(int, quando);
    QFETCH(QString, esperado);
    QFETCH(int, inicio);
    iniciaEm(QDate(2026, 1, 1));
    QAccessibleTextInterface *texto =
        QAccessible::queryAccessibleInterface(caixaAberta(14))->textInterface();
    QVERIFY(texto);
    const auto fronteira = QAccessible::TextBoundaryType(tipo);
    int s = -2;
    int e = -2;
    const QString lido = quando < 0   ? texto->textBeforeOffset(deslocamento, fronteira, &s, &e)
                         : quando > 0 ? texto->textAfterOffset(deslocamento, fronteira, &s, &e)
                                      : texto->textAtOffset(deslocamento, fronteira, &s, &e);
    QVERIFY2(lido.startsWith(esperado) && (esperado.isEmpty() ? lido.isEmpty() : true),
             qPrintable(lido));
    QCOMPARE(s, inicio);
    if (inicio >= 0)
        QCOMPARE(texto->text(s, e), lido);
}

// Offsets out of the text, and the end, answered without a fault: nothing, or the last line.
void TestTextoDaPagina::foraDoTexto()
{
    iniciaEm(QDate(2026, 1, 1));
    QAccessibleTextInterface *texto =
        QAccessible::queryAccessibleInterface(caixaAberta(14))->textInterface();
    const int n = texto->characterCount();
    QCOMPARE(n, TextoDaPagina(14).tamanho());
    int s = 0;
    int e = 0;
    for (const int fora : {-5, n + 1, std::numeric_limits<int>::max()}) {
        QVERIFY(texto->textAtOffset(fora, QAccessible::LineBoundary, &s, &e).isEmpty());
        QCOMPARE(s, -1);
        QVERIFY(texto->textAfterOffset(fora, QAccessible::WordBoundary, &s, &e).isEmpty());
        QVERIFY(texto->characterRect(fora).isNull());
        // A range from past the end; at the largest offset it cannot reach further.
        const int fim = fora > std::numeric_limits<int>::max() - 3 ? fora : fora + 3;
        QVERIFY(texto->text(fora, fim).isEmpty() || fora < 0);
    }
    QVERIFY(texto->text(-3, 2).isEmpty());
    const QString ultima = texto->textAtOffset(n, QAccessible::LineBoundary, &s, &e);
    QVERIFY(!ultima.isEmpty());
    QCOMPARE(e, n);
    QVERIFY(texto->textAfterOffset(n - 1, QAccessible::LineBoundary, &s, &e).isEmpty());
    QCOMPARE(texto->offsetAtPoint(QPoint(-10000, -10000)), -1);
    texto->setCursorPosition(n + 50);
    QCOMPARE(texto->cursorPosition(), n);
    texto->setCursorPosition(-7);
    QCOMPARE(texto->cursorPosition(), 0);
    texto->setSelection(0, n + 9, 3);
    int a = 0;
    int b = 0;
    texto->selection(0, &a, &b);
    QCOMPARE(std::pair(a, b), std::pair(3, n));
    texto->removeSelection(0);
    QCOMPARE(texto->selectionCount(), 0);
}

// A character's box is on the screen where the picture is drawn, and the point in its middle is
// that character, as a magnifier and a reader's mouse review find it.
void TestTextoDaPagina::pontoDaTela()
{
    iniciaEm(QDate(2026, 1, 1));
    CaixaFigura *caixa = caixaAberta(14);
    QAccessibleTextInterface *texto = QAccessible::queryAccessibleInterface(caixa)->textInterface();
    const TextoDaPagina t(14);
    const QPoint origem = caixa->mapToGlobal(caixa->contentsRect().topLeft());
    for (const int i : {0, 4, 40, t.tamanho() / 2, t.tamanho() - 2}) {
        const QRect naTela = texto->characterRect(i);
        QCOMPARE(naTela, t.retangulo(i).translated(origem).toAlignedRect());
        if (!t.texto().at(i).isSpace())
            QCOMPARE(texto->offsetAtPoint(naTela.center()), i);
    }
}

void TestTextoDaPagina::teclasMovemAPosicao_data()
{
    QTest::addColumn<QList<int>>("teclas"); // key | modifiers
    QTest::addColumn<QString>("chegada");   // the text from the position on, as far as it goes
    QTest::addColumn<bool>("avisa");
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Down to the title") << QList<int>{Qt::Key_Down} << u"Igreja Livre\n"_s << true;
    QTest::newRow("Down, Down to the epigraph")
        << QList<int>{Qt::Key_Down, Qt::Key_Down} << u"“"_s << true;
    QTest::newRow("Down, Up, back at the start")
        << QList<int>{Qt::Key_Down, Qt::Key_Up} << u"14. "_s << true;
    QTest::newRow("Up at the start stays, untold") << QList<int>{Qt::Key_Up} << u"14. "_s << false;
    QTest::newRow("Right by a character") << QList<int>{Qt::Key_Right} << u"4. "_s << true;
    QTest::newRow("Right, Left") << QList<int>{Qt::Key_Right, Qt::Key_Left} << u"14."_s << true;
    QTest::newRow("Ctrl+Right past the next word")
        << QList<int>{Qt::Key_Right | ctrl} << u". Igreja"_s << true;
    QTest::newRow("Ctrl+Right twice")
        << QList<int>{Qt::Key_Right | ctrl, Qt::Key_Right | ctrl} << u" Livre\n"_s << true;
    QTest::newRow("Ctrl+Right twice, Ctrl+Left to the word's start")
        << QList<int>{Qt::Key_Right | ctrl, Qt::Key_Right | ctrl, Qt::Key_Left | ctrl}
        << u"Igreja Livre"_s << true;
    QTest::newRow("Ctrl+Left at the start stays, untold")
        << QList<int>{Qt::Key_Left | ctrl} << u"14. "_s << false;
    QTest::newRow("End of the line, before its break")
        << QList<int>{Qt::Key_Down, Qt::Key_End} << u"\n“"_s << true;
    QTest::newRow("End, then Home")
        << QList<int>{Qt::Key_Down, Qt::Key_End, Qt::Key_Home} << u"Igreja"_s << true;
    QTest::newRow("Ctrl+End, the end") << QList<int>{Qt::Key_End | ctrl} << QString() << true;
    QTest::newRow("Ctrl+End, Ctrl+Home")
        << QList<int>{Qt::Key_End | ctrl, Qt::Key_Home | ctrl} << u"14. Igreja"_s << true;
    QTest::newRow("Shift+Down is not a reading key")
        << QList<int>{Qt::Key_Down | int(Qt::ShiftModifier)} << u"14. "_s << false;
}

// Each reading key moves the position and tells it as a caret move (over AT-SPI, the e2e test
// leitor_de_tela sees it); a key that would leave the text tells nothing.
void TestTextoDaPagina::teclasMovemAPosicao()
{
    QFETCH(QList<int>, teclas);
    QFETCH(QString, chegada);
    QFETCH(bool, avisa);
    iniciaEm(QDate(2026, 1, 1));
    CaixaFigura *caixa = caixaAberta(14);
    LeituraDaPagina *leitura = LeituraDaPagina::de(caixa);
    QVERIFY(leitura);
    QCOMPARE(leitura->posicao(), 0);
    QSignalSpy avisadas(leitura, &LeituraDaPagina::posicaoMudou);
    for (const int tecla : teclas)
        QTest::keyClick(caixa, Qt::Key(tecla & ~int(Qt::KeyboardModifierMask)),
                        Qt::KeyboardModifiers(tecla & int(Qt::KeyboardModifierMask)));
    const QString &texto = leitura->texto().texto();
    QVERIFY2(texto.mid(leitura->posicao()).startsWith(chegada),
             qPrintable(texto.mid(leitura->posicao(), 20)));
    if (chegada.isEmpty())
        QCOMPARE(leitura->posicao(), texto.size());
    QCOMPARE(!avisadas.isEmpty(), avisa);
    if (avisa)
        QCOMPARE(avisadas.last().constFirst().toInt(), leitura->posicao());
}

// A reader who never presses a reading key sees the picture as ever; the first key marks the
// line and the character reached, and the mark moves with the position.
void TestTextoDaPagina::marcaSoDepoisDaPrimeiraTecla()
{
    iniciaEm(QDate(2026, 1, 1));
    CaixaFigura *caixa = caixaAberta(14);
    const QImage antes = caixa->grab().toImage();
    QVERIFY(caixa->marcaDaLinha().isNull());
    QTest::keyClick(caixa, Qt::Key_Down);
    const TextoDaPagina t(14);
    QCOMPARE(caixa->marcaDaLinha(), t.caixaDaLinha(1));
    const QImage depois = caixa->grab().toImage();
    QVERIFY(antes != depois);
    // Only around the title's line.
    const QRect linha = t.caixaDaLinha(1)
                            .adjusted(-4, -3, 4, 5)
                            .translated(caixa->contentsRect().topLeft())
                            .toAlignedRect();
    for (int y = 0; y < antes.height(); y += 3)
        for (int x = 0; x < antes.width(); x += 3)
            if (!linha.contains(x, y))
                QCOMPARE(depois.pixel(x, y), antes.pixel(x, y));
    QTest::keyClick(caixa, Qt::Key_Down);
    QCOMPARE(caixa->marcaDaLinha(), t.caixaDaLinha(2));
}

// While a menu is open it takes the arrows: the page's position stays.
void TestTextoDaPagina::menuAbertoFicaComAsTeclas()
{
    Master &master = iniciaEm(QDate(2026, 1, 14));
    CaixaFigura *caixa = Dia::instancia(14).janela()->Picture1;
    QVERIFY(comFoco(master, caixa));
    master.menuBar()->setActiveAction(master.menuBar()->actions().at(1));
    QTRY_VERIFY(QApplication::activePopupWidget());
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Right);
    QCOMPARE(LeituraDaPagina::de(caixa)->posicao(), 0);
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(LeituraDaPagina::de(caixa)->posicao(), 0);
    QVERIFY(caixa->marcaDaLinha().isNull());
}

// Alt alone puts Qt's menu bar in keyboard mode, where the arrows go from menu to menu: they
// reach the bar, not the page.
void TestTextoDaPagina::barraPeloAltFicaComAsTeclas()
{
    Master &master = iniciaEm(QDate(2026, 1, 14));
    CaixaFigura *caixa = Dia::instancia(14).janela()->Picture1;
    QVERIFY(comFoco(master, caixa));
    QTest::keyClick(&master, Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), master.menuBar());
    const QAction *antes = master.menuBar()->activeAction();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(master.menuBar()->activeAction() != antes);
    QCOMPARE(LeituraDaPagina::de(caixa)->posicao(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), caixa);
    QTest::keyClick(caixa, Qt::Key_Down);
    QVERIFY(LeituraDaPagina::de(caixa)->posicao() > 0);
}

// A page opened again opens at its start, unmarked, wherever it was left.
void TestTextoDaPagina::paginaAbreNoInicio()
{
    iniciaEm(QDate(2026, 1, 1));
    CaixaFigura *caixa = caixaAberta(14);
    QTest::keyClick(caixa, Qt::Key_Down);
    QTest::keyClick(caixa, Qt::Key_Down);
    QVERIFY(LeituraDaPagina::de(caixa)->posicao() > 0);
    caixaAberta(3);
    caixa = caixaAberta(14);
    QCOMPARE(LeituraDaPagina::de(caixa)->posicao(), 0);
    QVERIFY(caixa->marcaDaLinha().isNull());
}

QTEST_MAIN(TestTextoDaPagina)
#include "test_texto_da_pagina.moc"
