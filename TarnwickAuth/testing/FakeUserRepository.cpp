/*
 * Serves account calls from containers that a test fills and reads directly. Operations go through
 * record first, so a call is logged and a planned failure raised before stored profiles or taken
 * names are consulted. Updates take no id and act on the profile of signedInId.
 */
#include "TarnwickAuth/testing/FakeUserRepository.h"

#include "TarnwickAuth/AuthError.h"
#include "TarnwickCore/Uuid.h"

#include <stdexcept>

namespace tarnwick::testing {

void FakeUserRepository::record(const QString& operation, const QString& arguments)
{
    calls << (arguments.isEmpty() ? operation : operation + u' ' + arguments);
    // The call is logged before this lookup, so an operation set to fail still appears in calls.
    // The key is the operation name without arguments, and the entry stays in place, so later
    // calls fail too.
    const auto failure = failures.find(operation);
    if (failure != failures.end())
        std::rethrow_exception(failure->second);
}

QCoro::Task<Account> FakeUserRepository::fetchAccount(QUuid id)
{
    record(QStringLiteral("fetchAccount"), uuidString(id));
    if (!profiles.contains(id))
        throw std::runtime_error("no such profile");
    co_return profiles.value(id);
}

QCoro::Task<Account> FakeUserRepository::updateAccount(
    std::optional<QString> username, std::optional<QString> avatar)
{
    record(QStringLiteral("updateAccount"),
        username.value_or(QStringLiteral("-")) + u' ' + avatar.value_or(QStringLiteral("-")));
    if (!signedInId || !profiles.contains(*signedInId))
        throw AuthError::unauthenticated();
    // The check above keeps operator[] from inserting a blank account for an unknown id.
    Account& account = profiles[*signedInId];
    if (username)
        account.username = *username;
    if (avatar)
        account.avatarPath = *avatar;
    co_return account;
}

QCoro::Task<> FakeUserRepository::requestAccountDeletion(QUuid id)
{
    record(QStringLiteral("requestAccountDeletion"), uuidString(id));
    co_return;
}

QCoro::Task<bool> FakeUserRepository::isUsernameAvailable(QString username)
{
    record(QStringLiteral("isUsernameAvailable"), username);
    // Only takenNames decides; usernames held in profiles don't count as taken.
    co_return !takenNames.contains(username, Qt::CaseInsensitive);
}

QCoro::Task<> FakeUserRepository::setSignupPlatform(AppPlatform platform)
{
    record(QStringLiteral("setSignupPlatform"), toString(platform));
    co_return;
}

} // namespace tarnwick::testing
