// SPDX-License-Identifier: MIT
#include "contornos/barramento/guardaatspi.h"

#include "contornos/barramento/papeldosmenus.h"

#include <QHash>
#include <QSet>
#include <QXmlStreamReader>
#include <QtGui/qtguiglobal.h>

namespace {
QString propriedades()
{
    return QStringLiteral("org.freedesktop.DBus.Properties");
}
QString erro(const char *nome)
{
    return QStringLiteral("org.freedesktop.DBus.Error.") + QLatin1String(nome);
}

// What the bridge declares of one interface: each method's argument signature, and the names of
// its properties.
struct Interface
{
    QHash<QString, QString> metodos;
    QSet<QString> propriedades;
};
using Declaracoes = QHash<QString, Interface>;

Declaracoes le(const QString &descricao)
{
    Declaracoes declaracoes;
    QXmlStreamReader xml(QStringLiteral("<node>%1</node>").arg(descricao));
    Interface *interface = nullptr;
    QString *metodo = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto atributos = xml.attributes();
        const QString nome = atributos.value(QLatin1String("name")).toString();
        if (xml.name() == u"interface") {
            interface = &declaracoes[nome];
            metodo = nullptr;
        } else if (interface && xml.name() == u"method") {
            metodo = &interface->metodos[nome];
        } else if (interface && xml.name() == u"property") {
            interface->propriedades.insert(nome);
            metodo = nullptr;
        } else if (metodo && xml.name() == u"arg" &&
                   atributos.value(QLatin1String("direction")) != u"out") {
            *metodo += atributos.value(QLatin1String("type"));
        }
    }
    return declaracoes;
}

// The bridge gives every object of the same kind the same description, so there are a handful.
const Declaracoes &declaracoesDe(const QString &descricao)
{
    static QHash<QString, Declaracoes> lidas;
    if (lidas.size() > 64)
        lidas.clear();
    auto lida = lidas.find(descricao);
    if (lida == lidas.end())
        lida = lidas.insert(descricao, le(descricao));
    return *lida;
}

// A property call names the interface and the property it is about. The bridge runs a Get as its
// getter "Get" + name, and a name that is one of the interface's methods would run that method.
QString recusaPropriedade(const Declaracoes &declaracoes, const QString &membro,
                          const QString &assinatura, const QVariantList &argumentos)
{
    if (membro == u"GetAll")
        return assinatura == u"s" ? QString() : erro("InvalidArgs");
    if (membro == u"Set")
        return assinatura == u"ssv" ? erro("PropertyReadOnly") : erro("InvalidArgs");
    if (membro != u"Get")
        return erro("UnknownMethod");
    if (assinatura != u"ss")
        return erro("InvalidArgs");
    const auto interface = declaracoes.constFind(argumentos.at(0).toString());
    if (interface == declaracoes.cend())
        return erro("UnknownInterface");
    const QString nome = argumentos.at(1).toString();
    if (interface->propriedades.contains(nome))
        return {};
    return interface->metodos.contains(QStringLiteral("Get") + nome) ? erro("UnknownProperty")
                                                                     : QString();
}
} // namespace

QString recusaChamadaAtSpi(const QString &descricao, const QString &interface,
                           const QString &membro, const QString &assinatura,
                           const QVariantList &argumentos)
{
    // Introspection and Peer are Qt's own business, whatever the object.
    if (interface == u"org.freedesktop.DBus.Introspectable" ||
        interface == u"org.freedesktop.DBus.Peer" ||
        (interface.isEmpty() && membro == u"Introspect"))
        return {};
    const Declaracoes &declaracoes = declaracoesDe(descricao);
    if (interface == propriedades())
        return recusaPropriedade(declaracoes, membro, assinatura, argumentos);
    const auto declarada = declaracoes.constFind(interface);
    if (declarada == declaracoes.cend())
        return erro("UnknownInterface");
    // What the bridge answers without declaring it (GetInterfaces, the getters of properties)
    // reads no arguments.
    const auto metodo = declarada->metodos.constFind(membro);
    if (metodo != declarada->metodos.cend() && *metodo != assinatura)
        return erro("InvalidArgs");
    // The bridge declares a text's GetBoundedRanges but never answers it.
    if (interface == u"org.a11y.atspi.Text" && membro == u"GetBoundedRanges")
        return erro("NotSupported");
    return {};
}

QString recusaTrechoAtSpi(const QVariantList &argumentos, int tamanho)
{
    if (argumentos.size() < 2)
        return erro("InvalidArgs");
    const int inicio = argumentos.at(0).toInt();
    const int fim = argumentos.at(1).toInt();
    return inicio < 0 || fim < -1 || fim > tamanho ? erro("InvalidArgs") : QString();
}

#if QT_CONFIG(accessibility_atspi_bridge)

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>

namespace {
// Where the bridge registers its objects, and the name of its connection to the accessibility bus.
QString caminhoDaPonte()
{
    return QStringLiteral("/org/a11y/atspi/accessible");
}
QString conexaoDaPonte()
{
    return QStringLiteral("a11y");
}

class GuardaAtSpi : public QDBusVirtualObject
{
public:
    explicit GuardaAtSpi(QDBusVirtualObject *ponte) : QDBusVirtualObject(ponte), m_ponte(ponte) {}

    QString introspect(const QString &caminho) const override
    {
        return m_ponte ? m_ponte->introspect(caminho) : QString();
    }

    bool handleMessage(const QDBusMessage &mensagem, const QDBusConnection &conexao) override
    {
        if (!m_ponte)
            return false;
        const QString recusa =
            recusaChamadaAtSpi(introspect(mensagem.path()), mensagem.interface(), mensagem.member(),
                               mensagem.signature(), mensagem.arguments());
        if (!recusa.isEmpty())
            return conexao.send(mensagem.createErrorReply(
                recusa, QStringLiteral("%1.%2 refused: arguments (%3)")
                            .arg(mensagem.interface(), mensagem.member(), mensagem.signature())));
        if (mensagem.interface() == propriedades() && mensagem.member() == u"GetAll")
            return conexao.send(todas(mensagem, conexao));
        if (mensagem.interface() == texto() && mensagem.member() == u"GetRangeExtents") {
            const QString fora =
                recusaTrechoAtSpi(mensagem.arguments(), tamanho(mensagem, conexao));
            if (!fora.isEmpty())
                return conexao.send(mensagem.createErrorReply(
                    fora, QStringLiteral("Text.GetRangeExtents refused: a range off the text")));
        }
        if (respondePapelDeMenu(mensagem, conexao))
            return true;
        return m_ponte->handleMessage(mensagem, conexao);
    }

private:
    static QString texto() { return QStringLiteral("org.a11y.atspi.Text"); }

    // The called object's character count, as the bridge answers it.
    static int tamanho(const QDBusMessage &mensagem, const QDBusConnection &conexao)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(conexao.baseService(), mensagem.path(),
                                                          propriedades(), QStringLiteral("Get"));
        get << texto() << QStringLiteral("CharacterCount");
        const QDBusMessage resposta = conexao.call(get);
        if (resposta.type() != QDBusMessage::ReplyMessage || resposta.arguments().isEmpty())
            return 0;
        return resposta.arguments().constFirst().value<QDBusVariant>().variant().toInt();
    }

    // Each property that the bridge declares for the interface on this object, as the bridge
    // itself answers Get for it; one it cannot answer is left out.
    QDBusMessage todas(const QDBusMessage &mensagem, const QDBusConnection &conexao) const
    {
        const QString interface = mensagem.arguments().constFirst().toString();
        const auto nomes = declaracoesDe(introspect(mensagem.path())).value(interface).propriedades;
        QVariantMap valores;
        for (const QString &nome : nomes) {
            // Sent to the program itself: Qt hands it straight to handleMessage, off the bus.
            QDBusMessage get = QDBusMessage::createMethodCall(
                conexao.baseService(), mensagem.path(), propriedades(), QStringLiteral("Get"));
            get << interface << nome;
            const QDBusMessage resposta = conexao.call(get);
            if (resposta.type() == QDBusMessage::ReplyMessage && !resposta.arguments().isEmpty())
                valores.insert(nome, resposta.arguments().constFirst());
        }
        return mensagem.createReply(QVariant::fromValue(valores));
    }

    QPointer<QDBusVirtualObject> m_ponte;
};

// Puts GuardaAtSpi in front of the bridge's object, once the bridge has registered it.
void envolvePonte()
{
    QDBusConnection conexao(conexaoDaPonte());
    if (!conexao.isConnected())
        return;
    auto *ponte = qobject_cast<QDBusVirtualObject *>(conexao.objectRegisteredAt(caminhoDaPonte()));
    if (!ponte || dynamic_cast<GuardaAtSpi *>(ponte))
        return;
    conexao.unregisterObject(caminhoDaPonte());
    conexao.registerVirtualObject(caminhoDaPonte(), new GuardaAtSpi(ponte),
                                  QDBusConnection::SubPath);
}

// The bridge tells Qt that accessibility is on just before it registers its object, so the
// wrapping waits for the event loop.
class AoAtivar : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool ativa) override
    {
        if (ativa)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &envolvePonte,
                                      Qt::QueuedConnection);
    }
};
} // namespace

void guardaPonteAtSpi()
{
    static AoAtivar observador;
    QAccessible::installActivationObserver(&observador);
    envolvePonte();
}

#else

void guardaPonteAtSpi() {}

#endif
