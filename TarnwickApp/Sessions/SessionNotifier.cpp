/*
 * Turns a session's goal end into a delayed request to the notification center and withdraws it
 * again by identifier. The identifier is derived from the session's id alone, so scheduling and
 * cancelling agree without this class remembering what it scheduled. The preference is read at
 * scheduling time, so switching it off later leaves requests already added in place.
 */
#include "TarnwickApp/Sessions/SessionNotifier.h"

#include "TarnwickApp/Sessions/SessionSettings.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Uuid.h"

#include <QPointer>

namespace tarnwick {

SessionNotifier::SessionNotifier(
    platform::NotificationCenter& center, Settings& settings, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_center(center)
    , m_settings(settings)
    , m_clock(clock)
{ }

QString SessionNotifier::identifier(const QUuid& sessionId)
{
    return identifierPrefix() + uuidString(sessionId);
}

bool SessionNotifier::isEnabled() const
{
    const QVariant value
        = m_settings.value(QString::fromUtf8(SessionSettings::sessionCompleteNotification.name));
    // The stored type depends on how the value was written, so each form is read by its own rule.
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::QString: {
        // A settings file keeps Booleans as text.
        const QString text = value.toString().trimmed().toLower();
        // Other text counts as on: " FALSE " turns it off, but "off" or an empty string does not.
        if (text == u"false" || text == u"0")
            return false;
        return true;
    }
    // A missing value lands here, as does a floating-point one, even 0.0.
    default:
        return SessionSettings::sessionCompleteNotification.defaultValue;
    }
}

void SessionNotifier::scheduleCompletion(const LockSession& session)
{
    if (!isEnabled())
        return;
    const auto goalEnd = session.goalEndTime();
    if (!goalEnd)
        return;
    // Negative once the goal has passed; at 10:00 with a goal of 10:25 it is 1,500,000 ms.
    const qint64 wait = m_clock.now().msecsTo(*goalEnd);
    if (wait <= 0)
        return;
    platform::NotificationRequest request;
    request.identifier = identifier(session.id);
    request.title = localized("Mac", "sessions.complete", "Session complete");
    request.body
        = localized("Mac", "notification.sessionComplete.body", "%1 is open again.").arg(session.groupName);
    request.playsDefaultSound = true;
    request.delay = std::chrono::milliseconds(wait);
    m_center.add(request);
}

void SessionNotifier::cancel(const LockSession& session)
{
    m_center.removePending({ identifier(session.id) });
}

QCoro::Task<> SessionNotifier::cancelAllPending()
{
    // The notifier may be destroyed while the coroutine is suspended, so members are touched again
    // only after this check.
    QPointer<SessionNotifier> self(this);
    const QList<platform::PendingNotification> pending = co_await m_center.pendingRequests();
    // The centre is built before this notifier and outlives it.
    if (!self)
        co_return;
    QStringList identifiers;
    for (const platform::PendingNotification& p : pending) {
        if (p.request.identifier.startsWith(identifierPrefix()))
            identifiers.append(p.request.identifier);
    }
    m_center.removePending(identifiers);
}

QCoro::Task<bool> SessionNotifier::needsAuthorization()
{
    // No member is used after this await, so no QPointer is needed here.
    const platform::NotificationAuthorization status = co_await m_center.authorizationStatus();
    co_return status == platform::NotificationAuthorization::notDetermined;
}

} // namespace tarnwick
