#pragma once

#include "BackendClient/BackendClient.h"
#include "TarnwickInfrastructure/Backend/SupabaseConfig.h"

#include <memory>

namespace tarnwick {

// The process's one backend client, with the default options: the session kept in the desktop's
// secret store (in memory only where none runs).
std::shared_ptr<backend::BackendClient> makeSupabaseClient(const SupabaseConfig& config);
std::shared_ptr<backend::BackendClient> makeSupabaseClient(const QUrl& url, const QString& key);

} // namespace tarnwick
