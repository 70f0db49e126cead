#pragma once

#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/LinkedAuthAccount.h"

#include <QJsonObject>
#include <QList>

namespace tarnwick {

// The cached copy of the signed-in account, so it is known at the next start even offline.
struct SavedAccount
{
    Account account;
    QList<LinkedAuthAccount> linkedAuthAccounts;

    // {"account": ..., "linkedAuthAccounts": [...]}; both keys required (AppDecodingError otherwise).
    static SavedAccount fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    bool operator==(const SavedAccount&) const = default;
};

} // namespace tarnwick
