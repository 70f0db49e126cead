/*
 * Gives an idle time that can be read at once from D-Bus answers that arrive later. The
 * constructor sends the first question; a reading returns the last answer plus the time since, and
 * sends a new question once that answer is refreshMs old. m_asking keeps at most one question
 * under way, while m_available becomes true with an answer and false when the monitor does not
 * exist, which ends the asking.
 */
#include "Platform/DesktopState/MutterIdleTime.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <chrono>

namespace tarnwick::platform {

MutterIdleTime::MutterIdleTime(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    if (!m_options.nowMs) {
        m_options.nowMs = [] {
            return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                              .count());
        };
    }
    ask();
}

MutterIdleTime::~MutterIdleTime() = default;

std::optional<double> MutterIdleTime::seconds()
{
    // Runs before the check because it also sends the next question; its 0 can mean unknown, which
    // the check turns into nothing.
    const double idle = idleSeconds();
    if (m_available != true)
        return std::nullopt;
    return idle;
}

double MutterIdleTime::idleSeconds() const
{
    const qint64 now = m_options.nowMs();
    if (!m_answeredAt || now - *m_answeredAt >= m_options.refreshMs)
        ask();
    if (!m_answeredAt || m_available != true)
        return 0.0;
    // An answer of 5000 ms taken at 10000 and read at 10400 gives 5.4 s. Input since the answer
    // goes unnoticed until the next one arrives.
    return double(m_idleMs + (now - *m_answeredAt)) / 1000.0;
}

void MutterIdleTime::ask() const
{
    // A desktop without the monitor is not asked again.
    if (m_asking || m_available == false)
        return;
    m_asking = true;
    const QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
        QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), QStringLiteral("org.gnome.Mutter.IdleMonitor"),
        QStringLiteral("GetIdletime"));
    auto* watcher = new QDBusPendingCallWatcher(
        m_options.bus.asyncCall(call, m_options.callTimeoutMs), const_cast<MutterIdleTime*>(this));
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answer) {
        answer->deleteLater();
        m_asking = false;
        const QDBusPendingReply<quint64> reply = *answer;
        if (reply.isError()) {
            // Only a desktop without the monitor is given up on; a slow answer is asked again.
            const QDBusError::ErrorType type = reply.error().type();
            if (type == QDBusError::ServiceUnknown || type == QDBusError::UnknownObject
                || type == QDBusError::UnknownInterface || type == QDBusError::UnknownMethod) {
                m_available = false;
                m_answeredAt.reset();
            }
            // The last answer stays in place after a timeout, so the idle time keeps counting up
            // from it.
            return;
        }
        m_available = true;
        m_idleMs = qint64(reply.value());
        m_answeredAt = m_options.nowMs();
    });
}

} // namespace tarnwick::platform
