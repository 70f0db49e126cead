/*
 * Makes the popups that need no record; the two invite popups share withCode(), where the code is
 * both key and payload.
 */
#include "TarnwickApp/Social/SocialPopups.h"

namespace tarnwick::SocialPopups {

namespace {

AppPopup withCode(QLatin1String route, std::optional<QString> code, const char* screen)
{
    // Copied out beforehand, because the call below moves the code and the order of its arguments
    // is unspecified.
    const QString key = code.value_or(QString());
    return AppPopup::keyed(route, key, QString::fromLatin1(screen),
        code ? SharedPayload::of(std::move(*code)) : SharedPayload());
}

} // namespace

AppPopup addFriend(std::optional<QString> code)
{
    return withCode(Id::addFriend, std::move(code), "add_friend");
}

AppPopup joinLocker(std::optional<QString> code)
{
    return withCode(Id::joinLocker, std::move(code), "join_locker");
}

AppPopup inviteFriend()
{
    return AppPopup::make(Id::inviteFriend, QStringLiteral("invite_friend"));
}

AppPopup createLocker()
{
    return AppPopup::make(Id::createLocker, QStringLiteral("create_locker"));
}

} // namespace tarnwick::SocialPopups
