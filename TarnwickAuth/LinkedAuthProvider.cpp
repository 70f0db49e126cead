/*
 * Maps providers to their raw text and back. The reverse lookup compares with toString over the
 * list, so a new provider needs both a case and a list entry.
 */
#include "TarnwickAuth/LinkedAuthProvider.h"

namespace tarnwick {

QString toString(LinkedAuthProvider provider)
{
    switch (provider) {
    case LinkedAuthProvider::apple:
        return QStringLiteral("apple");
    case LinkedAuthProvider::email:
        return QStringLiteral("email");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::optional<LinkedAuthProvider> linkedAuthProviderFromString(const QString& raw)
{
    for (const LinkedAuthProvider provider : allLinkedAuthProviders()) {
        if (toString(provider) == raw)
            return provider;
    }
    return std::nullopt;
}

const std::vector<LinkedAuthProvider>& allLinkedAuthProviders()
{
    static const std::vector<LinkedAuthProvider> all { LinkedAuthProvider::apple, LinkedAuthProvider::email };
    return all;
}

} // namespace tarnwick
