#pragma once

#include "TarnwickAuth/UserRepository.h"

#include <QHash>
#include <QStringList>
#include <exception>
#include <map>

namespace tarnwick::testing {

// A UserRepository in memory: profiles by id, the signed-in id, the names taken (compared without
// case) and a record of calls; a failure set for an operation's name is thrown by it.
class FakeUserRepository : public UserRepository
{
public:
    QHash<QUuid, Account> profiles;
    std::optional<QUuid> signedInId;
    QStringList takenNames;
    QStringList calls;
    std::map<QString, std::exception_ptr> failures;

    QCoro::Task<Account> fetchAccount(QUuid id) override;
    QCoro::Task<Account> updateAccount(
        std::optional<QString> username, std::optional<QString> avatar) override;
    QCoro::Task<> requestAccountDeletion(QUuid id) override;
    QCoro::Task<bool> isUsernameAvailable(QString username) override;
    QCoro::Task<> setSignupPlatform(AppPlatform platform) override;

private:
    void record(const QString& operation, const QString& arguments = {});
};

} // namespace tarnwick::testing
