#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickCore/Localization.h"

#include <QObject>
#include <QString>

namespace tarnwick {

class SessionService;
class ViewManager;

// Asks before the running session is ended by hand: an open-ended session is unlocked, a timed one is
// ended early. Both answers close the popup first; a refusal of the service shows the error popup.
// Main thread.
class EndSessionConfirmViewModel final : public QObject
{
    Q_OBJECT

public:
    EndSessionConfirmViewModel(LockSession session, SessionService& sessionService, ViewManager& viewManager,
        QObject* parent = nullptr);

    const LockSession& session() const { return m_session; }
    // No goal: the session is unlocked rather than ended early.
    bool isOpenEnded() const { return !m_session.goalMinutes.has_value(); }
    QString title() const;
    LocalizedText subtitle() const;
    bool isConfirmDestructive() const { return !isOpenEnded(); }

public Q_SLOTS:
    void cancel();
    void confirm();

private:
    void closePopup();

    LockSession m_session;
    SessionService& m_sessionService;
    ViewManager& m_viewManager;
};

} // namespace tarnwick
