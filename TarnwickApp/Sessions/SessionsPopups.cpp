/*
 * Builds the popups that the sessions feature hands to the view manager. The session popups go
 * through one helper that keys them by session id and carries the session as payload; the others
 * are made from a route and a screen name alone.
 */
#include "TarnwickApp/Sessions/SessionsPopups.h"

#include "TarnwickCore/Uuid.h"

namespace tarnwick::SessionsPopups {

namespace {

AppPopup ofSession(QLatin1String route, LockSession session, const char* screen)
{
    // Read before the session is moved into the payload: arguments of one call have no fixed
    // left-to-right order, so an inline key could come from a moved-from session.
    const QString key = uuidString(session.id);
    return AppPopup::keyed(route, key, QString::fromLatin1(screen), SharedPayload::of(std::move(session)));
}

} // namespace

AppPopup startSession()
{
    return AppPopup::make(Id::startSession, QStringLiteral("start_session"));
}

AppPopup endSessionConfirm(LockSession session)
{
    return ofSession(Id::endSessionConfirm, std::move(session), "end_session_confirmation");
}

AppPopup emergencyExit(LockSession session)
{
    return ofSession(Id::emergencyExit, std::move(session), "emergency_exit");
}

AppPopup sessionEnded(LockSession session)
{
    return ofSession(Id::sessionEnded, std::move(session), "session_ended");
}

AppPopup notificationAuth()
{
    return AppPopup::make(Id::notificationAuth, QStringLiteral("notification_auth"));
}

} // namespace tarnwick::SessionsPopups
