/*
 * Builds the shared backend client from an address and a key, giving it a keychain-backed session
 * store.
 */
#include "TarnwickInfrastructure/Backend/SupabaseClientFactory.h"

#include "BackendClient/KeychainSessionStore.h"

namespace tarnwick {

std::shared_ptr<backend::BackendClient> makeSupabaseClient(const SupabaseConfig& config)
{
    return makeSupabaseClient(config.url, config.key);
}

std::shared_ptr<backend::BackendClient> makeSupabaseClient(const QUrl& url, const QString& key)
{
    backend::BackendClientOptions options;
    options.sessionStore = std::make_unique<backend::KeychainSessionStore>();
    // The options own the store through a unique_ptr, so they must be moved.
    return std::make_shared<backend::BackendClient>(url, key, std::move(options));
}

} // namespace tarnwick
