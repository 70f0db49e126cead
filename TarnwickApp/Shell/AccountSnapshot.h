#pragma once

#include <QString>
#include <optional>

namespace tarnwick {

// What the account tile needs to know of the account: whether the first sign-in state is known yet,
// and who is signed in.
struct AccountSnapshot
{
    enum class Status
    {
        loading, // the first authentication state is not resolved yet
        signedOut,
        signedIn,
        unavailable // this build has no account service: the program runs local only
    };

    Status status = Status::loading;
    QString username; // as the backend gave it; shown verbatim
    QString avatarPath; // the avatar's file name in the avatar store; may be empty
    std::optional<QString> appleEmail; // the email of a linked Apple sign-in, when it has one

    static AccountSnapshot loading() { return {}; }
    static AccountSnapshot signedOut() { return { Status::signedOut, {}, {}, std::nullopt }; }
    static AccountSnapshot unavailable() { return { Status::unavailable, {}, {}, std::nullopt }; }
    static AccountSnapshot signedIn(
        QString username, QString avatarPath, std::optional<QString> appleEmail = std::nullopt)
    {
        return { Status::signedIn, std::move(username), std::move(avatarPath), std::move(appleEmail) };
    }

    bool operator==(const AccountSnapshot&) const = default;
};

} // namespace tarnwick
