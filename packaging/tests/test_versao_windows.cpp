// SPDX-License-Identifier: MIT
// The Windows version record, icon and manifest, as the resource compiler leaves them in a .res
// file: the records Explorer reads (VS_FIXEDFILEINFO, the pt-BR string table, the translation),
// the icon, byte for byte the images of assets/icon/mensagens.ico, and the application manifest,
// byte for byte packaging/windows/mensagens.manifest, where Windows looks for it.
#include "app/versao.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

#include <optional>

namespace {

constexpr quint16 rtIcon = 3;
constexpr quint16 rtGroupIcon = 14;
constexpr quint16 rtVersion = 16;
constexpr quint16 rtManifest = 24;
constexpr quint16 ptBR = 0x0416;

quint16 u16(const QByteArray &b, qsizetype em)
{
    return qFromLittleEndian<quint16>(b.constData() + em);
}

quint32 u32(const QByteArray &b, qsizetype em)
{
    return qFromLittleEndian<quint32>(b.constData() + em);
}

qsizetype alinha4(qsizetype v)
{
    return (v + 3) & ~qsizetype(3);
}

// A resource's type or name: a number, or a string for a named one.
struct Id
{
    quint16 numero = 0;
    QString nome;
    bool operator==(const Id &) const = default;
};

struct Recurso
{
    Id tipo;
    Id nome;
    quint16 idioma = 0;
    QByteArray dados;
};

// A type or name field of a resource header: 0xFFFF and a number, or a NUL-terminated UTF-16
// string. Advances `em` past it.
Id leId(const QByteArray &b, qsizetype &em)
{
    Id id;
    if (u16(b, em) == 0xFFFF) {
        id.numero = u16(b, em + 2);
        em += 4;
        return id;
    }
    while (u16(b, em) != 0) {
        id.nome.append(QChar(u16(b, em)));
        em += 2;
    }
    em += 2;
    return id;
}

// The entries of a .res file: each a header (sizes, type, name, flags, language) and its data,
// both padded to 4 bytes. The first, empty entry only marks the file as 32-bit resources.
std::optional<QList<Recurso>> leRes(const QByteArray &b)
{
    QList<Recurso> recursos;
    qsizetype em = 0;
    while (em + 8 <= b.size()) {
        const quint32 tamanhoDados = u32(b, em);
        const quint32 tamanhoCabecalho = u32(b, em + 4);
        if (em + tamanhoCabecalho + tamanhoDados > b.size())
            return std::nullopt;
        qsizetype campo = em + 8;
        Recurso r;
        r.tipo = leId(b, campo);
        r.nome = leId(b, campo);
        campo = alinha4(campo);
        r.idioma = u16(b, campo + 6); // after DataVersion and MemoryFlags
        r.dados = b.mid(em + tamanhoCabecalho, tamanhoDados);
        if (tamanhoDados > 0)
            recursos.append(r);
        em = alinha4(em + tamanhoCabecalho + tamanhoDados);
    }
    return recursos;
}

// A node of the VS_VERSIONINFO tree: length, value length, type (1 = text), key, value, children.
struct No
{
    QString chave;
    QByteArray valor;
    bool texto = false;
    QList<No> filhos;

    const No *filho(const QString &c) const
    {
        for (const No &f : filhos)
            if (f.chave == c)
                return &f;
        return nullptr;
    }
    QString textoValor() const
    {
        QString s;
        for (qsizetype i = 0; i + 1 < valor.size(); i += 2)
            s.append(QChar(u16(valor, i)));
        return s.left(s.indexOf(QChar(0)));
    }
};

No leNo(const QByteArray &b, qsizetype em)
{
    No no;
    const qsizetype fim = em + u16(b, em);
    const quint16 tamanhoValor = u16(b, em + 2);
    no.texto = u16(b, em + 4) == 1;
    qsizetype campo = em + 6;
    while (campo < fim && u16(b, campo) != 0) {
        no.chave.append(QChar(u16(b, campo)));
        campo += 2;
    }
    campo = alinha4(campo + 2);
    // A text value's length counts UTF-16 characters, a binary one bytes.
    const qsizetype bytesValor = no.texto ? 2 * qsizetype(tamanhoValor) : tamanhoValor;
    no.valor = b.mid(campo, bytesValor);
    campo = alinha4(campo + bytesValor);
    while (campo + 6 <= fim) {
        const quint16 tamanhoFilho = u16(b, campo);
        if (tamanhoFilho == 0)
            break;
        no.filhos.append(leNo(b, campo));
        campo = alinha4(campo + tamanhoFilho);
    }
    return no;
}

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The program's version, from CMake, as the four 16-bit numbers of VS_FIXEDFILEINFO.
QList<quint16> numerosVersao()
{
    QList<quint16> numeros;
    for (const QString &parte : QStringLiteral(MENSAGENS_VERSAO).split(u'.'))
        numeros.append(parte.toUShort());
    while (numeros.size() < 4)
        numeros.append(0);
    return numeros;
}

} // namespace

class TestVersaoWindows : public QObject
{
    Q_OBJECT

    QList<Recurso> recursos;

    const Recurso *acha(quint16 tipo) const
    {
        for (const Recurso &r : recursos)
            if (r.tipo == Id{tipo, {}})
                return &r;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        const QByteArray res = le(QStringLiteral(MENSAGENS_RES));
        QVERIFY2(!res.isEmpty(), "the resource compiler left no " MENSAGENS_RES);
        const auto lidos = leRes(res);
        QVERIFY2(lidos.has_value(), "an entry of the .res runs past its end");
        recursos = *lidos;
    }

    void osRecursosSaoOsEsperados()
    {
        int versoes = 0, grupos = 0, icones = 0, manifestos = 0;
        for (const Recurso &r : recursos) {
            // The manifest is in no language; what Explorer shows is in Portuguese (Brazil).
            const bool manifesto = r.tipo == Id{rtManifest, {}};
            QCOMPARE(r.idioma, manifesto ? quint16(0) : ptBR);
            versoes += r.tipo == Id{rtVersion, {}};
            grupos += r.tipo == Id{rtGroupIcon, {}};
            icones += r.tipo == Id{rtIcon, {}};
            manifestos += manifesto;
        }
        QCOMPARE(versoes, 1);
        QCOMPARE(grupos, 1);
        QCOMPARE(icones, 2);
        QCOMPARE(manifestos, 1);
        QCOMPARE(recursos.size(), 5);
        QCOMPARE(acha(rtVersion)->nome, (Id{1, {}}));
        QCOMPARE(acha(rtGroupIcon)->nome.nome, QStringLiteral("IDI_ICON1"));
    }

    // Windows reads a program's manifest from the RT_MANIFEST resource numbered 1.
    void manifestoEhODoPrograma()
    {
        const Recurso *manifesto = acha(rtManifest);
        QVERIFY(manifesto);
        QCOMPARE(manifesto->nome, (Id{1, {}}));
        const QByteArray esperado = le(QStringLiteral(MENSAGENS_MANIFESTO));
        QVERIFY(!esperado.isEmpty());
        QCOMPARE(manifesto->dados, esperado);
    }

    void versaoFixa_data()
    {
        QTest::addColumn<int>("deslocamento");
        // VS_FIXEDFILEINFO: signature, struct version, then the file and the product version.
        QTest::newRow("FILEVERSION") << 8;
        QTest::newRow("PRODUCTVERSION") << 16;
    }
    void versaoFixa()
    {
        QFETCH(int, deslocamento);
        const Recurso *versao = acha(rtVersion);
        QVERIFY(versao);
        const No raiz = leNo(versao->dados, 0);
        QCOMPARE(raiz.chave, QStringLiteral("VS_VERSION_INFO"));
        QCOMPARE(raiz.valor.size(), 52);
        QCOMPARE(u32(raiz.valor, 0), 0xFEEF04BDu);
        const QList<quint16> v = numerosVersao();
        QCOMPARE(u32(raiz.valor, deslocamento), quint32(v[0]) << 16 | v[1]);
        QCOMPARE(u32(raiz.valor, deslocamento + 4), quint32(v[2]) << 16 | v[3]);
    }

    void cadeias_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("esperado");
        // Major version, then the minor in two digits.
        const QList<quint16> v = numerosVersao();
        const QString curta = QStringLiteral("%1.%2").arg(v[0]).arg(v[1], 2, 10, QChar(u'0'));
        QTest::newRow("FileVersion") << "FileVersion" << curta;
        QTest::newRow("ProductVersion") << "ProductVersion" << curta;
        QTest::newRow("ProductName") << "ProductName"
                                     << "Mensagens";
        QTest::newRow("OriginalFilename") << "OriginalFilename"
                                          << "mensagens.exe";
    }
    void cadeias()
    {
        QFETCH(QString, chave);
        QFETCH(QString, esperado);
        QVERIFY(acha(rtVersion));
        const No raiz = leNo(acha(rtVersion)->dados, 0);
        const No *info = raiz.filho(QStringLiteral("StringFileInfo"));
        QVERIFY(info);
        const No *tabela = info->filho(QStringLiteral("041604E4"));
        QVERIFY2(tabela, "no pt-BR, Windows-1252 string table");
        const No *valor = tabela->filho(chave);
        QVERIFY(valor);
        QVERIFY(valor->texto);
        QCOMPARE(valor->textoValor(), esperado);
    }

    void traducao()
    {
        QVERIFY(acha(rtVersion));
        const No raiz = leNo(acha(rtVersion)->dados, 0);
        const No *var = raiz.filho(QStringLiteral("VarFileInfo"));
        QVERIFY(var);
        const No *traducao = var->filho(QStringLiteral("Translation"));
        QVERIFY(traducao);
        QCOMPARE(traducao->valor.size(), 4);
        QCOMPARE(u16(traducao->valor, 0), ptBR);
        QCOMPARE(u16(traducao->valor, 2), quint16(1252));
    }

    // The group's entries point at the RT_ICON resources, whose data are the ICO's images.
    void iconeEhODoPrograma()
    {
        const QByteArray ico = le(QStringLiteral(MENSAGENS_ICO));
        QVERIFY(ico.size() > 6);
        const int imagens = u16(ico, 4);
        const Recurso *grupo = acha(rtGroupIcon);
        QVERIFY(grupo);
        QCOMPARE(int(u16(grupo->dados, 4)), imagens);
        QCOMPARE(grupo->dados.size(), 6 + 14 * imagens);
        for (int i = 0; i < imagens; ++i) {
            const qsizetype entradaIco = 6 + 16 * i;
            const qsizetype entradaGrupo = 6 + 14 * i;
            // Width, height, colours, reserved, planes, bit count and size are the ICO's own.
            QCOMPARE(grupo->dados.mid(entradaGrupo, 12), ico.mid(entradaIco, 12));
            const quint16 id = u16(grupo->dados, entradaGrupo + 12);
            const Recurso *icone = nullptr;
            for (const Recurso &r : recursos)
                if (r.tipo == Id{rtIcon, {}} && r.nome == Id{id, {}})
                    icone = &r;
            QVERIFY2(icone, qPrintable(QStringLiteral("no RT_ICON %1").arg(id)));
            QCOMPARE(icone->dados, ico.mid(u32(ico, entradaIco + 12), u32(ico, entradaIco + 8)));
        }
    }
};

QTEST_APPLESS_MAIN(TestVersaoWindows)
#include "test_versao_windows.moc"
