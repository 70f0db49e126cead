#pragma once

#include "TarnwickAuth/UserRepository.h"
#include "TarnwickCore/AppCache.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickInfrastructure/Backend/SupabaseRepository.h"

#include <memory>

namespace tarnwick {

// The account's row of "profiles" and the user-name procedures. Availability answers are kept in the
// cache's memory for 60 s under the lower-cased name.
class UserRepositorySupabase final : public SupabaseRepository, public UserRepository
{
public:
    static constexpr double usernameAnswerLifetimeSeconds = 60.0;

    // `cache` and `clock` must outlive the repository.
    UserRepositorySupabase(
        std::shared_ptr<backend::BackendClient> supabase, AppCache& cache, const Clock& clock);

    static CacheKey<bool> usernameKey(const QString& username);

    QCoro::Task<Account> fetchAccount(QUuid id) override;
    QCoro::Task<Account> updateAccount(
        std::optional<QString> username, std::optional<QString> avatar) override;
    QCoro::Task<> requestAccountDeletion(QUuid id) override;
    QCoro::Task<bool> isUsernameAvailable(QString username) override;
    QCoro::Task<> setSignupPlatform(AppPlatform platform) override;

private:
    AppCache& m_cache;
    const Clock& m_clock;
};

} // namespace tarnwick
