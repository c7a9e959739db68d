// SPDX-License-Identifier: MIT
#include "app/getallatspi.h"

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(accessibility_atspi_bridge)

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <QXmlStreamReader>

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
QString propriedades()
{
    return QStringLiteral("org.freedesktop.DBus.Properties");
}

class GetAllAtSpi : public QDBusVirtualObject
{
public:
    explicit GetAllAtSpi(QDBusVirtualObject *ponte) : QDBusVirtualObject(ponte), m_ponte(ponte) {}

    QString introspect(const QString &caminho) const override
    {
        return m_ponte ? m_ponte->introspect(caminho) : QString();
    }

    bool handleMessage(const QDBusMessage &mensagem, const QDBusConnection &conexao) override
    {
        if (!m_ponte)
            return false;
        if (mensagem.interface() == propriedades()) {
            if (mensagem.member() == QLatin1String("GetAll") && mensagem.signature() == u"s")
                return conexao.send(todas(mensagem, conexao));
            if (mensagem.arguments().size() < 2)
                return conexao.send(mensagem.createErrorReply(
                    QDBusError::InvalidArgs, QStringLiteral("expected an interface and a name")));
        }
        return m_ponte->handleMessage(mensagem, conexao);
    }

private:
    // Each property that the bridge declares for the interface on this object, as the bridge
    // itself answers Get for it; one it cannot answer is left out.
    QDBusMessage todas(const QDBusMessage &mensagem, const QDBusConnection &conexao) const
    {
        const QString interface = mensagem.arguments().constFirst().toString();
        QXmlStreamReader descricao(
            QStringLiteral("<node>%1</node>").arg(introspect(mensagem.path())));
        QString atual;
        QVariantMap valores;
        while (!descricao.atEnd()) {
            if (descricao.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QString nome = descricao.attributes().value(QLatin1String("name")).toString();
            if (descricao.name() == u"interface")
                atual = nome;
            if (descricao.name() != u"property" || atual != interface)
                continue;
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

// Puts GetAllAtSpi in front of the bridge's object, once the bridge has registered it.
void envolvePonte()
{
    QDBusConnection conexao(conexaoDaPonte());
    if (!conexao.isConnected())
        return;
    auto *ponte = qobject_cast<QDBusVirtualObject *>(conexao.objectRegisteredAt(caminhoDaPonte()));
    if (!ponte || dynamic_cast<GetAllAtSpi *>(ponte))
        return;
    conexao.unregisterObject(caminhoDaPonte());
    conexao.registerVirtualObject(caminhoDaPonte(), new GetAllAtSpi(ponte),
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

void contornaGetAllAtSpi()
{
    static AoAtivar observador;
    QAccessible::installActivationObserver(&observador);
    envolvePonte();
}

#else

void contornaGetAllAtSpi() {}

#endif
