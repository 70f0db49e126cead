#include "TarnwickInfrastructure/Network/NetworkManagerPathSource.h"

#include <QDBusAbstractInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QPointer>

namespace tarnwick {

namespace {

const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
constexpr auto nmInterface = "org.freedesktop.NetworkManager";
constexpr int nmCallTimeoutMs = 5000;

} // namespace

namespace detail {

// Relays NetworkManager's StateChanged signal, so it can be connected with a member-function pointer.
class NetworkManagerProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    NetworkManagerProxy(const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface(nmService, nmPath, nmInterface, bus, parent)
    { }

Q_SIGNALS:
    void StateChanged(uint state);
};

} // namespace detail

NetworkManagerPathSource::NetworkManagerPathSource(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{ }

NetworkManagerPathSource::~NetworkManagerPathSource() = default;

bool NetworkManagerPathSource::isSatisfied(uint state)
{
    switch (state) {
    case 10: // asleep: networking is turned off
    case 20: // disconnected
    case 30: // disconnecting
    case 50: // connected to the local network only
    case 60: // connected to a site, not the internet
        return false;
    default: // unknown, connecting, connected globally, or a state of a later version
        return true;
    }
}

void NetworkManagerPathSource::start(std::function<void(bool satisfied)> onUpdate)
{
    if (m_onUpdate || !m_bus.isConnected())
        return;
    m_onUpdate = std::move(onUpdate);
    auto* manager = new detail::NetworkManagerProxy(m_bus, this);
    connect(manager, &detail::NetworkManagerProxy::StateChanged, this,
        [this](uint state) { take(isSatisfied(state)); });
    // A restarted service is asked again; a service that went away tells nothing, so the path counts as
    // usable.
    m_watcher = new QDBusServiceWatcher(nmService, m_bus,
        QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this, &NetworkManagerPathSource::askState);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { take(true); });
    askState();
}

void NetworkManagerPathSource::askState()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        nmService, nmPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QLatin1String(nmInterface) << QStringLiteral("State");
    auto* call = new QDBusPendingCallWatcher(m_bus.asyncCall(get, nmCallTimeoutMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        // No answer (no such service) leaves the reading as it was.
        if (!reply.isValid())
            return;
        bool isNumber = false;
        const uint state = reply.value().variant().toUInt(&isNumber);
        if (isNumber)
            take(isSatisfied(state));
    });
}

void NetworkManagerPathSource::take(bool satisfied)
{
    m_satisfied = satisfied;
    if (m_onUpdate)
        m_onUpdate(satisfied);
}

} // namespace tarnwick

#include "NetworkManagerPathSource.moc"
