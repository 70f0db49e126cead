#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickCore/Uuid.h"
#include "Tarnwick_Mac/AppGroups/AppGroup.h"
#include "Tarnwick_Mac/Schedules/SessionSchedule.h"
#include "Tarnwick_Mac/Sessions/LockSession.h"
#include "Tarnwick_Mac/Shell/AppGroupEditorTarget.h"
#include "Tarnwick_Mac/Shell/SharedPayload.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimit.h"

#include <QString>
#include <QUuid>
#include <exception>
#include <optional>

namespace tarnwick {

// One modal popup of the main window with the data it works on. Immutable; two popups are equal
// exactly when their identity texts are equal, whatever else they carry.
class AppPopup
{
public:
    enum class Kind
    {
        errorSheet,
        errorFullScreen,
        accountMismatch,
        addFriend,
        removeFriend,
        editAppGroup,
        deleteAppGroup,
        endSessionConfirm,
        emergencyExit,
        sessionEnded,
        editSchedule,
        editTimeLimit,
        timeLimitEmergencyExit,
        joinLocker,
        editLocker,
        confirmLocker,
        signIn,
        editUsername,
        editProfilePicture,
        signOutConfirmation,
        notificationAuth,
        inviteFriend,
        startSession,
        createLocker
    };

    static AppPopup errorSheet(std::exception_ptr error);
    static AppPopup errorFullScreen(std::exception_ptr error);
    static AppPopup accountMismatch(Account existingAccount, Account newAccount);
    static AppPopup addFriend(std::optional<QString> code);
    // The friend record (its `id` names the popup); read back with record<Friend>().
    template <typename FriendRecord> static AppPopup removeFriend(const FriendRecord& friendRecord)
    {
        AppPopup popup(Kind::removeFriend, QStringLiteral("remove-friend-") + uuidString(friendRecord.id));
        popup.m_record = SharedPayload::of(friendRecord);
        return popup;
    }
    static AppPopup editAppGroup(std::optional<AppGroup> group);
    static AppPopup deleteAppGroup(AppGroup group, AppGroupEditorPlacement from);
    static AppPopup endSessionConfirm(LockSession session);
    static AppPopup emergencyExit(LockSession session);
    static AppPopup sessionEnded(LockSession session);
    static AppPopup editSchedule(std::optional<SessionSchedule> schedule);
    static AppPopup editTimeLimit(std::optional<TimeLimit> limit);
    static AppPopup timeLimitEmergencyExit(TimeLimit limit);
    static AppPopup joinLocker(std::optional<QString> code);
    // The locker record (its `id` names the popup); read back with record<Locker>().
    template <typename LockerRecord> static AppPopup editLocker(const LockerRecord& locker)
    {
        AppPopup popup(Kind::editLocker, QStringLiteral("edit-locker-") + uuidString(locker.id));
        popup.m_record = SharedPayload::of(locker);
        return popup;
    }
    // A leave, disband or remove-member confirmation; its `id()` is its own identity text.
    template <typename Confirmation> static AppPopup confirmLocker(const Confirmation& confirmation)
    {
        AppPopup popup(Kind::confirmLocker, QStringLiteral("confirm-locker-") + confirmation.id());
        popup.m_record = SharedPayload::of(confirmation);
        return popup;
    }
    static AppPopup signIn();
    static AppPopup editUsername();
    static AppPopup editProfilePicture();
    static AppPopup signOutConfirmation();
    static AppPopup notificationAuth();
    static AppPopup inviteFriend();
    static AppPopup startSession();
    static AppPopup createLocker();

    Kind kind() const { return m_kind; }
    // The identity text: a kebab-case prefix and, for a payload, its key (an upper-case UUID, "new", a
    // code or the confirmation's own id).
    const QString& id() const { return m_id; }
    // The snake_case screen name the popup is reported under.
    QString analyticsName() const;
    // Only the full-screen error covers the whole window; everything else is a sheet.
    bool isFullScreen() const { return m_kind == Kind::errorFullScreen; }

    // Payloads; each is empty for the cases that do not carry it.
    std::exception_ptr error() const { return m_error; }
    const std::optional<Account>& existingAccount() const { return m_existingAccount; }
    const std::optional<Account>& newAccount() const { return m_newAccount; }
    const std::optional<QString>& code() const { return m_code; }
    const std::optional<AppGroup>& appGroup() const { return m_appGroup; }
    AppGroupEditorPlacement placement() const { return m_placement; }
    const std::optional<LockSession>& session() const { return m_session; }
    const std::optional<SessionSchedule>& schedule() const { return m_schedule; }
    const std::optional<TimeLimit>& timeLimit() const { return m_timeLimit; }
    // The friend, locker or locker confirmation; null when the popup carries no record of that type.
    template <typename T> const T* record() const { return m_record.get<T>(); }

    friend bool operator==(const AppPopup& a, const AppPopup& b) { return a.m_id == b.m_id; }

private:
    AppPopup(Kind kind, QString id)
        : m_kind(kind)
        , m_id(std::move(id))
    { }

    Kind m_kind;
    QString m_id;
    std::exception_ptr m_error;
    std::optional<Account> m_existingAccount;
    std::optional<Account> m_newAccount;
    std::optional<QString> m_code;
    std::optional<AppGroup> m_appGroup;
    AppGroupEditorPlacement m_placement = AppGroupEditorPlacement::page;
    std::optional<LockSession> m_session;
    std::optional<SessionSchedule> m_schedule;
    std::optional<TimeLimit> m_timeLimit;
    SharedPayload m_record;
};

} // namespace tarnwick
