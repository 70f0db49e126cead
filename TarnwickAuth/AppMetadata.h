#pragma once

#include "TarnwickAuth/Account.h"

#include <optional>

namespace tarnwick {

// The owner record of the local store; no account means no owner has been recorded.
struct AppMetadata
{
    std::optional<Account> account;

    bool operator==(const AppMetadata&) const = default;
};

} // namespace tarnwick
