/*
 * Finds the logind session to watch and decodes the property maps logind sends about it. The
 * search is a coroutine that tries up to three routes, each used only when the one before gave no
 * path. Small helpers check the type of each reply and return an empty value on an error or an
 * unexpected shape, so a failed call simply leads to the next route or to an empty result.
 */
#include "Platform/DesktopState/LogindSignals.h"

#include "Platform/PlatformLog.h"

#include <QCoroDBusPendingCall>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <unistd.h>

namespace tarnwick::platform {

namespace {

QDBusMessage managerCall(const QString& method)
{
    return QDBusMessage::createMethodCall(QLatin1String(logindService), QLatin1String(logindPath),
        QLatin1String(logindManagerInterface), method);
}

// Error replies, such as the one for an unknown session, end up as an empty path just like
// malformed ones.
QString objectPathOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return {};
    const QVariant value = reply.arguments().constFirst();
    if (value.metaType() != QMetaType::fromType<QDBusObjectPath>())
        return {};
    return value.value<QDBusObjectPath>().path();
}

// The path of a "(so)" structure: the user's Display property.
QString structurePathOf(const QVariant& value)
{
    // Qt leaves a structure it has no registered type for as a raw QDBusArgument, to be read field
    // by field.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return {};
    const auto argument = value.value<QDBusArgument>();
    // The signature is checked first because the extraction below must match the fields exactly.
    if (argument.currentSignature() != QLatin1String("(so)"))
        return {};
    QString id;
    QDBusObjectPath path;
    argument.beginStructure();
    argument >> id >> path;
    argument.endStructure();
    // D-Bus has no empty object path; logind gives "/" when the user has no display session.
    return path.path() == QLatin1String("/") ? QString() : path.path();
}

// Properties.Get wraps its result in a variant; this returns what is inside.
QVariant propertyValueOf(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return {};
    const QVariant value = reply.arguments().constFirst();
    if (value.metaType() != QMetaType::fromType<QDBusVariant>())
        return {};
    return value.value<QDBusVariant>().variant();
}

} // namespace

// Accepts a bare boolean or one wrapped in a D-Bus variant. Other types give nothing instead of
// being converted, so the number 1 or the text "true" does not count.
std::optional<bool> booleanValue(const QVariant& value)
{
    const QVariant inner = value.metaType() == QMetaType::fromType<QDBusVariant>()
        ? value.value<QDBusVariant>().variant()
        : value;
    if (inner.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return inner.toBool();
}

// A field stays empty when its property is missing or has the wrong type, which callers read as
// "no change", not as false.
SessionPropertyChange decodeSessionProperties(const QString& interface, const QVariantMap& changed)
{
    SessionPropertyChange change;
    if (interface != QLatin1String(logindSessionInterface))
        return change;
    if (const auto it = changed.constFind(QStringLiteral("Active")); it != changed.constEnd())
        change.active = booleanValue(*it);
    if (const auto it = changed.constFind(QStringLiteral("LockedHint")); it != changed.constEnd())
        change.locked = booleanValue(*it);
    if (const auto it = changed.constFind(QStringLiteral("IdleHint")); it != changed.constEnd())
        change.idle = booleanValue(*it);
    if (const auto it = changed.constFind(QStringLiteral("IdleSinceHint")); it != changed.constEnd()) {
        const QVariant inner = it->metaType() == QMetaType::fromType<QDBusVariant>()
            ? it->value<QDBusVariant>().variant()
            : *it;
        // The D-Bus type of this timestamp is an unsigned 64-bit integer, which Qt delivers as
        // qulonglong.
        if (inner.metaType() == QMetaType::fromType<qulonglong>())
            change.idleSinceUsec = inner.toULongLong();
    }
    return change;
}

// The parameters are taken by value because they must live in the coroutine across its
// suspensions. The timeout applies to each call, and up to four run in turn: with 5000 ms the
// search can last about 20 seconds.
QCoro::Task<QString> findLogindSession(QDBusConnection systemBus, QString sessionId, int timeoutMs)
{
    if (!systemBus.isConnected())
        co_return QString();
    if (sessionId.isEmpty())
        sessionId = qEnvironmentVariable("XDG_SESSION_ID");

    // An id that logind does not know is not final; the search goes on with the process.
    if (!sessionId.isEmpty()) {
        QDBusMessage call = managerCall(QStringLiteral("GetSession"));
        call << sessionId;
        const QString path = objectPathOf(co_await systemBus.asyncCall(call, timeoutMs));
        if (!path.isEmpty())
            co_return path;
    }

    {
        // This finds nothing when the process runs outside a login session, for example as a
        // service of the user's systemd manager.
        QDBusMessage call = managerCall(QStringLiteral("GetSessionByPID"));
        // The cast gives the argument the D-Bus type the method expects, an unsigned 32-bit
        // integer.
        call << quint32(::getpid());
        const QString path = objectPathOf(co_await systemBus.asyncCall(call, timeoutMs));
        if (!path.isEmpty())
            co_return path;
    }

    // The last route takes two calls: the user's object first, then its Display property, which
    // names the user's graphical session.
    QDBusMessage userCall = managerCall(QStringLiteral("GetUser"));
    userCall << quint32(::getuid());
    const QString userPath = objectPathOf(co_await systemBus.asyncCall(userCall, timeoutMs));
    if (userPath.isEmpty()) {
        qCInfo(lcPlatform) << "logind knows no session of this user; lock and session signals are off";
        co_return QString();
    }
    QDBusMessage displayCall = QDBusMessage::createMethodCall(QLatin1String(logindService), userPath,
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    displayCall << QLatin1String(logindUserInterface) << QStringLiteral("Display");
    const QString path
        = structurePathOf(propertyValueOf(co_await systemBus.asyncCall(displayCall, timeoutMs)));
    if (path.isEmpty())
        qCInfo(lcPlatform) << "the user has no display session; lock and session signals are off";
    co_return path;
}

} // namespace tarnwick::platform
