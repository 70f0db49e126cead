#pragma once

#include "Platform/Notifications/NotificationCenter.h"
#include "TarnwickApp/Sessions/SessionCompletionNotifying.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUuid>

namespace tarnwick {

// The "session complete" notification of a timed session: scheduled at the start for the goal end,
// withdrawn when the session ends any other way. Main thread.
class SessionNotifier final : public QObject, public SessionCompletionNotifying
{
    Q_OBJECT

public:
    SessionNotifier(platform::NotificationCenter& center, Settings& settings, const Clock& clock,
        QObject* parent = nullptr);

    // "session-complete-" and the session's id in upper case.
    static QString identifier(const QUuid& sessionId);
    static QString identifierPrefix() { return QStringLiteral("session-complete-"); }

    // The user's preference; a missing or unreadable value counts as on.
    bool isEnabled() const;

    void scheduleCompletion(const LockSession& session) override;
    void cancel(const LockSession& session) override;
    // Withdraws every pending completion notification, leaving other requests alone.
    QCoro::Task<> cancelAllPending();
    // True while the user has neither allowed nor denied notifications.
    QCoro::Task<bool> needsAuthorization();

private:
    platform::NotificationCenter& m_center;
    Settings& m_settings;
    const Clock& m_clock;
};

} // namespace tarnwick
