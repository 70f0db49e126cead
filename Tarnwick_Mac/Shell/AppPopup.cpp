/*
 * Builds each kind of popup with its payload and its identity text, and maps the kind to a screen
 * name. Equality compares the identity text alone, so what a factory puts into that text decides
 * which popups count as the same. Each factory composes the text first and moves the payload in
 * afterwards, because the key is read from the payload.
 */
#include "Tarnwick_Mac/Shell/AppPopup.h"

namespace tarnwick {

namespace {

// The key for editors that also create: an absent id becomes "new", so two popups for creating the
// same kind of thing are equal.
QString keyOf(const std::optional<QUuid>& id)
{
    return id ? uuidString(*id) : QStringLiteral("new");
}

} // namespace

// The identity is fixed, so two error sheets are equal even when they hold different errors;
// compare error() to tell them apart.
AppPopup AppPopup::errorSheet(std::exception_ptr error)
{
    AppPopup popup(Kind::errorSheet, QStringLiteral("error-sheet"));
    popup.m_error = std::move(error);
    return popup;
}

// Has its own identity text, so it never equals an error sheet holding the same error.
AppPopup AppPopup::errorFullScreen(std::exception_ptr error)
{
    AppPopup popup(Kind::errorFullScreen, QStringLiteral("error-fullscreen"));
    popup.m_error = std::move(error);
    return popup;
}

// Only the new account's id enters the identity; the same new account against another existing one
// gives an equal popup.
AppPopup AppPopup::accountMismatch(Account existingAccount, Account newAccount)
{
    AppPopup popup(Kind::accountMismatch, QStringLiteral("account-mismatch-") + uuidString(newAccount.id));
    // Safe only after the text above is built, and the new account follows for the same reason:
    // its id is read before it is moved from.
    popup.m_existingAccount = std::move(existingAccount);
    popup.m_newAccount = std::move(newAccount);
    return popup;
}

// A missing code adds nothing to the prefix, so it gives the same identity as an empty code;
// code() still tells the two apart.
AppPopup AppPopup::addFriend(std::optional<QString> code)
{
    AppPopup popup(Kind::addFriend, QStringLiteral("add-friend-") + code.value_or(QString()));
    popup.m_code = std::move(code);
    return popup;
}

AppPopup AppPopup::editAppGroup(std::optional<AppGroup> group)
{
    // Takes the id out of the group when there is one: no group gives "edit-app-group-new", an
    // existing one ends in its UUID.
    AppPopup popup(Kind::editAppGroup,
        QStringLiteral("edit-app-group-") + keyOf(group ? std::optional(group->id) : std::nullopt));
    popup.m_appGroup = std::move(group);
    return popup;
}

// The placement is carried but left out of the identity, so deleting one group from two places
// gives equal popups.
AppPopup AppPopup::deleteAppGroup(AppGroup group, AppGroupEditorPlacement from)
{
    AppPopup popup(Kind::deleteAppGroup, QStringLiteral("delete-app-group-") + uuidString(group.id));
    popup.m_appGroup = std::move(group);
    popup.m_placement = from;
    return popup;
}

// The three session popups use different prefixes, so the confirmation, the emergency exit and the
// ended notice for one session are all unequal.
AppPopup AppPopup::endSessionConfirm(LockSession session)
{
    AppPopup popup(Kind::endSessionConfirm, QStringLiteral("end-session-") + uuidString(session.id));
    popup.m_session = std::move(session);
    return popup;
}

AppPopup AppPopup::emergencyExit(LockSession session)
{
    AppPopup popup(Kind::emergencyExit, QStringLiteral("emergency-exit-") + uuidString(session.id));
    popup.m_session = std::move(session);
    return popup;
}

AppPopup AppPopup::sessionEnded(LockSession session)
{
    AppPopup popup(Kind::sessionEnded, QStringLiteral("session-ended-") + uuidString(session.id));
    popup.m_session = std::move(session);
    return popup;
}

// Only the schedule's id counts, so a popup with an edited copy of a schedule still equals the one
// with the older copy.
AppPopup AppPopup::editSchedule(std::optional<SessionSchedule> schedule)
{
    AppPopup popup(Kind::editSchedule,
        QStringLiteral("edit-schedule-") + keyOf(schedule ? std::optional(schedule->id) : std::nullopt));
    popup.m_schedule = std::move(schedule);
    return popup;
}

AppPopup AppPopup::editTimeLimit(std::optional<TimeLimit> limit)
{
    AppPopup popup(Kind::editTimeLimit,
        QStringLiteral("edit-time-limit-") + keyOf(limit ? std::optional(limit->id) : std::nullopt));
    popup.m_timeLimit = std::move(limit);
    return popup;
}

// Takes a limit that must exist, unlike the editor above, so the key is a UUID and never "new".
AppPopup AppPopup::timeLimitEmergencyExit(TimeLimit limit)
{
    AppPopup popup(
        Kind::timeLimitEmergencyExit, QStringLiteral("time-limit-emergency-exit-") + uuidString(limit.id));
    popup.m_timeLimit = std::move(limit);
    return popup;
}

AppPopup AppPopup::joinLocker(std::optional<QString> code)
{
    AppPopup popup(Kind::joinLocker, QStringLiteral("join-locker-") + code.value_or(QString()));
    popup.m_code = std::move(code);
    return popup;
}

// This and the factories below carry no payload; the fixed text makes any two popups of one such
// kind equal.
AppPopup AppPopup::signIn()
{
    return AppPopup(Kind::signIn, QStringLiteral("sign-in"));
}

AppPopup AppPopup::editUsername()
{
    return AppPopup(Kind::editUsername, QStringLiteral("edit-username"));
}

AppPopup AppPopup::editProfilePicture()
{
    return AppPopup(Kind::editProfilePicture, QStringLiteral("edit-profile-picture"));
}

AppPopup AppPopup::signOutConfirmation()
{
    return AppPopup(Kind::signOutConfirmation, QStringLiteral("sign-out-confirmation"));
}

AppPopup AppPopup::notificationAuth()
{
    return AppPopup(Kind::notificationAuth, QStringLiteral("notification-auth"));
}

AppPopup AppPopup::inviteFriend()
{
    return AppPopup(Kind::inviteFriend, QStringLiteral("invite-friend"));
}

AppPopup AppPopup::startSession()
{
    return AppPopup(Kind::startSession, QStringLiteral("start-session"));
}

AppPopup AppPopup::createLocker()
{
    return AppPopup(Kind::createLocker, QStringLiteral("create-locker"));
}

QString AppPopup::analyticsName() const
{
    // Lists each kind without a default, which lets the compiler warn when a new enumerator has no
    // name here.
    switch (m_kind) {
    case Kind::errorSheet:
    case Kind::errorFullScreen:
        return QStringLiteral("error");
    case Kind::accountMismatch:
        return QStringLiteral("account_mismatch");
    case Kind::addFriend:
        return QStringLiteral("add_friend");
    case Kind::removeFriend:
        return QStringLiteral("remove_friend");
    case Kind::editAppGroup:
        // The payload decides between editing and creating: the popup identified as
        // "edit-app-group-new" is reported as "create_app_group". Schedules and time limits work
        // alike.
        return m_appGroup ? QStringLiteral("edit_app_group") : QStringLiteral("create_app_group");
    case Kind::deleteAppGroup:
        return QStringLiteral("delete_app_group");
    case Kind::endSessionConfirm:
        return QStringLiteral("end_session_confirmation");
    case Kind::emergencyExit:
        return QStringLiteral("emergency_exit");
    case Kind::sessionEnded:
        return QStringLiteral("session_ended");
    case Kind::editSchedule:
        return m_schedule ? QStringLiteral("edit_schedule") : QStringLiteral("create_schedule");
    case Kind::editTimeLimit:
        return m_timeLimit ? QStringLiteral("edit_time_limit") : QStringLiteral("create_time_limit");
    case Kind::timeLimitEmergencyExit:
        return QStringLiteral("time_limit_emergency_exit");
    case Kind::joinLocker:
        return QStringLiteral("join_locker");
    case Kind::editLocker:
        return QStringLiteral("edit_locker");
    case Kind::confirmLocker:
        return QStringLiteral("confirm_locker");
    case Kind::signIn:
        return QStringLiteral("sign_in");
    case Kind::editUsername:
        return QStringLiteral("edit_username");
    case Kind::editProfilePicture:
        return QStringLiteral("edit_profile_picture");
    case Kind::signOutConfirmation:
        return QStringLiteral("sign_out_confirmation");
    case Kind::notificationAuth:
        return QStringLiteral("notification_auth");
    case Kind::inviteFriend:
        return QStringLiteral("invite_friend");
    case Kind::startSession:
        return QStringLiteral("start_session");
    case Kind::createLocker:
        return QStringLiteral("create_locker");
    }
    // Reached only by a value outside the enumerators; the name is then a null string.
    return {};
}

} // namespace tarnwick
