#include "TarnwickAuth/Account.h"

namespace tarnwick {

std::optional<Account> Account::fromStoreMetadata(const std::optional<QUuid>& id,
                                                  const std::optional<QString>& email,
                                                  const QString& avatarPath)
{
    if (!id || !email)
        return std::nullopt;
    return Account{*id, QString(), *email, avatarPath};
}

} // namespace tarnwick
