/*
 * Turns a locker failure into the id, title, message, details and optional recovery advice of the
 * error interface. The kind stored in the error selects one row of a static table, and the
 * accessors resolve that row's localized texts each time they are called. Details are built apart
 * from the table, as unlocalized English that can carry the locker id or a limit. Backend codes
 * enter through fromServerCode, which makes an error only for codes it knows.
 */
#include "TarnwickCore/Social/LockerError.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Social/LockerRules.h"
#include "TarnwickCore/Uuid.h"

namespace tarnwick {
namespace {

// The fixed texts of one kind. A row does not name its kind, so its place in the table is what
// ties the two together.
struct LockerRow
{
    const char* id;
    LocalizedText title;
    LocalizedText message;
    // Empty when there is no advice to give; recoverySuggestion then returns nullopt.
    std::optional<LocalizedText> recovery;
};

// Rows are found by position, so they must stay in the order of the Kind enumerators:
// inviteSendFailed has the value 2 and reads the third row. A kind added or moved in the enum
// needs the same change in this table.
const LockerRow& lockerRowOf(LockerError::Kind kind)
{
    // Must come before the table, because two of its rows copy this title when the table is built
    // on first use.
    static const LocalizedText notFoundTitle { "Social", "appError.locker.notFound.title",
        "Locker not found" };
    static const LockerRow rows[] = {
        { "locker_not_found", notFoundTitle,
            { "Social", "appError.locker.lockerNotFound.message", "Failed to find locker" }, std::nullopt },
        { "locker_invite_not_found", notFoundTitle,
            { "Social", "appError.locker.inviteNotFound.message", "This locker doesn't exist" },
            LocalizedText { "Social", "appError.locker.inviteNotFound.recovery",
                "Check the code or ask for a new invite." } },
        { "invite_send_failed",
            { "Social", "appError.locker.inviteSendFailed.title", "Couldn't send invite" },
            { "Social", "appError.locker.inviteSendFailed.message",
                "Failed to send invite. Please try again" },
            LocalizedText { "Social", "appError.locker.inviteSendFailed.recovery", "Please try again." } },
        { "invite_already_sent",
            { "Social", "appError.locker.inviteAlreadySent.title", "Invite already sent" },
            { "Social", "appError.locker.inviteAlreadySent.message",
                "You already have an invite pending. Please wait for the admin to review it." },
            std::nullopt },
        { "locker_already_a_member", { "Social", "appError.locker.alreadyAMember.title", "Already a member" },
            { "Social", "appError.locker.alreadyAMember.message", "You are already in this locker" },
            std::nullopt },
        { "locker_full", { "Social", "appError.locker.lockerFull.title", "Locker full" },
            { "Social", "appError.locker.lockerFull.message", "This locker is full" }, std::nullopt },
        { "locker_joined_max", { "Social", "appError.locker.joinedMaxLockers.title", "Locker limit reached" },
            { "Social", "appError.locker.joinedMaxLockers.message",
                "You've joined the maximum number of lockers" },
            LocalizedText { "Social", "appError.locker.joinedMaxLockers.recovery",
                "Leave a locker to join another one." } },
        { "locker_not_admin", { "Social", "appError.locker.notAdmin.title", "Admins only" },
            { "Social", "appError.locker.notAdmin.message", "Only the locker's admin can do this" },
            std::nullopt },
        { "not_in_locker", { "Social", "appError.locker.notInLocker.title", "Not a member" },
            { "Social", "appError.locker.notInLocker.message", "You do not belong to this locker" },
            std::nullopt },
    };
    // The cast is a plain array index, so it must stay below the number of rows.
    return rows[int(kind)];
}

} // namespace

// Backend codes and the ids of the table are separate vocabularies: "already_sent" becomes
// inviteAlreadySent, whose id is "invite_already_sent".
std::optional<LockerError> LockerError::fromServerCode(const QString& code)
{
    // lockerNotFound, inviteSendFailed and notInLocker have no code here, so this lookup cannot
    // produce them.
    static const std::pair<const char*, Kind> table[] = {
        { "not_found", Kind::inviteNotFound },
        { "already_sent", Kind::inviteAlreadySent },
        { "already_member", Kind::alreadyAMember },
        { "locker_full", Kind::lockerFull },
        { "joined_max", Kind::joinedMaxLockers },
        { "not_admin", Kind::notAdmin },
    };
    for (const auto& [text, kind] : table)
        if (code == QLatin1String(text))
            return of(kind);
    // An unknown or empty code gives no error, and the caller decides what to do with the failure.
    return std::nullopt;
}

QString LockerError::id() const
{
    return QString::fromLatin1(lockerRowOf(m_kind).id);
}

QString LockerError::title() const
{
    return lockerRowOf(m_kind).title.resolve();
}

QString LockerError::message() const
{
    return lockerRowOf(m_kind).message.resolve();
}

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a text.
QString LockerError::details() const
{
    switch (m_kind) {
    case Kind::lockerNotFound:
        // The id is the one passed to the lockerNotFound factory; an error made through of() holds
        // a null QUuid.
        return QStringLiteral("Failed to find locker for id ") + uuidString(m_lockerId);
    case Kind::inviteNotFound:
        return QStringLiteral("No locker found for invite code");
    case Kind::inviteSendFailed:
        return QStringLiteral("Failed to send invite. Please try again");
    case Kind::inviteAlreadySent:
        return QStringLiteral("You already have an invite pending. Please wait for the admin to review it.");
    case Kind::alreadyAMember:
        return QStringLiteral("User is already a member of the locker");
    case Kind::lockerFull:
        // Reports the limit from LockerRules, 20, and not a count taken from the locker.
        return QStringLiteral("Locker has %1 members").arg(LockerRules::maxMembers);
    case Kind::joinedMaxLockers:
        return QStringLiteral("User has joined %1 lockers").arg(LockerRules::maxJoinedLockers);
    case Kind::notAdmin:
        return QStringLiteral("User is not the locker's admin");
    case Kind::notInLocker:
        return QStringLiteral("You do not belong to this locker");
    }
    // Reached only if m_kind holds a value outside the enumerators.
    return {};
}

std::optional<QString> LockerError::recoverySuggestion() const
{
    const auto& recovery = lockerRowOf(m_kind).recovery;
    if (!recovery)
        return std::nullopt;
    return recovery->resolve();
}

} // namespace tarnwick
