#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickCore/AppLanguage.h"

#include <QCoroTask>
#include <QString>
#include <QUuid>
#include <optional>

namespace tarnwick {

// The account's profile record on the backend.
class UserRepository
{
public:
    virtual ~UserRepository() = default;
    virtual QCoro::Task<Account> fetchAccount(QUuid id) = 0;
    // Changes the given fields only and returns the record as stored afterwards.
    virtual QCoro::Task<Account> updateAccount(std::optional<QString> username, std::optional<QString> avatar)
        = 0;
    virtual QCoro::Task<> requestAccountDeletion(QUuid id) = 0;
    // True when no other account uses the name.
    virtual QCoro::Task<bool> isUsernameAvailable(QString username) = 0;
    virtual QCoro::Task<> setSignupPlatform(AppPlatform platform) = 0;
};

} // namespace tarnwick
