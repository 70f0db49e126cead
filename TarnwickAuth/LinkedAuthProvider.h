#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// A sign-in method that can be linked to an account.
enum class LinkedAuthProvider
{
    apple,
    email
};

QString toString(LinkedAuthProvider provider);
// Exactly "apple" or "email"; any other text gives nothing.
std::optional<LinkedAuthProvider> linkedAuthProviderFromString(const QString& raw);
const std::vector<LinkedAuthProvider>& allLinkedAuthProviders();

} // namespace tarnwick
