/*
 * Asks the desktop over D-Bus for its colour scheme and then follows changes to it. The
 * constructor subscribes first and asks second; replies come in through onAnswer() and changes
 * through onSettingChanged(), and both end in update(), which keeps the value and announces it.
 * The calls are asynchronous, so the scheme is empty until an answer or a signal arrives.
 */
#include "TarnwickDesign/PortalColourScheme.h"

#include "TarnwickDesign/DesignLog.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tarnwick {
namespace {

const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");
constexpr int timeoutMs = 5000;

} // namespace

const QString& PortalColourScheme::serviceName()
{
    static const QString name = QStringLiteral("org.freedesktop.portal.Desktop");
    return name;
}

const QString& PortalColourScheme::objectPath()
{
    static const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    return path;
}

const QString& PortalColourScheme::interfaceName()
{
    static const QString name = QStringLiteral("org.freedesktop.portal.Settings");
    return name;
}

PortalColourScheme::PortalColourScheme(QDBusConnection bus, QObject* parent)
    : DesktopColourScheme(parent)
    , m_bus(std::move(bus))
{
    // Without a bus nothing is asked or heard, and the scheme stays empty for the life of the
    // object.
    if (!m_bus.isConnected())
        return;
    // QtDBus offers only the string-based connect for bus signals. Only the portal's own name is heard.
    m_bus.connect(serviceName(), objectPath(), interfaceName(), QStringLiteral("SettingChanged"), this,
        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // Asked after subscribing, so a change made between the two steps still arrives as a signal.
    ask(QStringLiteral("ReadOne"));
}

void PortalColourScheme::ask(const QString& method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), interfaceName(), method);
    call << kNamespace << kKey;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, timeoutMs), this);
    // The method name is captured by value because ask() has returned long before the reply comes.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, method](QDBusPendingCallWatcher* w) { onAnswer(w, method); });
}

void PortalColourScheme::onAnswer(QDBusPendingCallWatcher* watcher, const QString& method)
{
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // Only an unknown ReadOne is asked again, as Read. A Read that fails falls through to the
        // log line, so there is no loop.
        if (method == QLatin1String("ReadOne")
            && reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
            ask(QStringLiteral("Read"));
            return;
        }
        qCDebug(lcDesign) << "desktop colour scheme unavailable:" << reply.errorName();
        return;
    }
    if (m_signalled || reply.arguments().isEmpty())
        return;
    update(colourSchemeFromPortalValue(reply.arguments().constFirst()));
}

void PortalColourScheme::onSettingChanged(
    const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    if (nameSpace != kNamespace || key != kKey)
        return;
    // Set before update() and even when the value is the same: an answer still on its way may be
    // older than this signal.
    m_signalled = true;
    update(colourSchemeFromPortalValue(value.variant()));
}

void PortalColourScheme::update(std::optional<ColourScheme> scheme)
{
    // An empty first answer equals the initial state and emits nothing. The member is set before
    // the signal, so a slot that calls colourScheme() reads the new value.
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    Q_EMIT colourSchemeChanged(m_scheme);
}

} // namespace tarnwick
