/*
 * Reads and changes account rows in "profiles" and calls the procedures for user names and the
 * signup platform. updateAccount() acts on the signed-in user, whereas fetchAccount() and
 * requestAccountDeletion() act on the id they are given. isUsernameAvailable() answers through the
 * shared cache, and updateAccount() drops the entry for a name it tried to set, so both must build
 * their keys with usernameKey().
 */
#include "TarnwickInfrastructure/Backend/UserRepositorySupabase.h"

#include "TarnwickAuth/AuthError.h"
#include "TarnwickAuth/UpdateAccountDto.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"

#include <QJsonArray>
#include <functional>

namespace tarnwick {

namespace {
const QString profiles = QStringLiteral("profiles");
}

UserRepositorySupabase::UserRepositorySupabase(
    std::shared_ptr<backend::BackendClient> supabase, AppCache& cache, const Clock& clock)
    : SupabaseRepository(std::move(supabase))
    , m_cache(cache)
    , m_clock(clock)
{ }

// Lower-casing makes spellings share one entry: "TestUser" and "testuser" both give
// "username-available.testuser".
CacheKey<bool> UserRepositorySupabase::usernameKey(const QString& username)
{
    return CacheKey<bool> { QStringLiteral("username-available.") + username.toLower(), CacheScope::shared };
}

QCoro::Task<Account> UserRepositorySupabase::fetchAccount(QUuid id)
{
    const QString idColumn = QStringLiteral("id");
    // single() demands exactly one row, so an unknown id ends in an exception rather than an empty
    // account.
    const auto response = co_await supabase().from(profiles).select().eq(idColumn, id).single().execute();
    co_return Account::fromJson(parseJsonObject(response.body, QStringLiteral("Account")));
}

QCoro::Task<Account> UserRepositorySupabase::updateAccount(
    std::optional<QString> username, std::optional<QString> avatar)
{
    const QUuid userId = currentUserId();
    const QJsonObject body = UpdateAccountDto { username, avatar }.toJson();
    std::exception_ptr failure;
    std::optional<Account> account;
    try {
        const QString idColumn = QStringLiteral("id");
        const auto response = co_await supabase()
                                  .from(profiles)
                                  .update(body)
                                  .eq(idColumn, userId)
                                  .select()
                                  .single()
                                  .execute();
        account = Account::fromJson(parseJsonObject(response.body, QStringLiteral("Account")));
    } catch (...) {
        // Held back instead of leaving at once, so that the invalidation below also runs after a
        // failure.
        failure = std::current_exception();
    }
    // Even a failed update can make the cached answer stale: the server may have applied it before
    // the reply was lost, or refused it because the name was taken meanwhile.
    if (username)
        m_cache.invalidate(usernameKey(*username));
    if (failure)
        std::rethrow_exception(failure);
    // Set whenever this line is reached, since the try block either filled it or recorded a
    // failure.
    co_return *account;
}

QCoro::Task<> UserRepositorySupabase::requestAccountDeletion(QUuid id)
{
    // Only the time of the request is written, in UTC with milliseconds; this method removes no
    // row itself.
    const QJsonObject body {
        { QStringLiteral("deletion_requested_date"), m_clock.now().toUTC().toString(Qt::ISODateWithMs) },
    };
    const QString idColumn = QStringLiteral("id");
    const auto response = co_await supabase().from(profiles).update(body).eq(idColumn, id).execute();
    // A request that reaches no row did not record anything: say so rather than report success.
    if (response.json().isArray() && response.json().toArray().isEmpty())
        throw backend::PostgrestError(QStringLiteral("PGRST116"),
            QStringLiteral("The result contains 0 rows"), std::nullopt, std::nullopt, 406);
}

QCoro::Task<bool> UserRepositorySupabase::isUsernameAvailable(QString username)
{
    backend::BackendClient& client = supabase();
    const CacheKey<bool> key = usernameKey(username);
    const CachePolicy policy = CachePolicy::cacheFirst(usernameAnswerLifetimeSeconds);
    // A lambda coroutine reads its captures from the closure object, not from its own frame, so
    // `fetch` is a named local that lives until the await below has finished.
    const std::function<QCoro::Task<bool>()> fetch = [&client, username]() -> QCoro::Task<bool> {
        const QString procedure = QStringLiteral("is_username_taken");
        const QJsonObject parameters { { QStringLiteral("input_username"), username } };
        const auto response = co_await client.rpc(procedure, parameters).execute();
        const QJsonValue taken = response.json();
        // toBool() would read a null or mistyped reply as false, and the negation below would then
        // declare the name available.
        if (!taken.isBool())
            throw AppDecodingError::invalidProperty(
                QStringLiteral("Bool"), QStringLiteral("is_username_taken"), jsonText(taken));
        // The procedure says whether the name is taken, so its answer is inverted before it
        // reaches the cache.
        co_return !taken.toBool();
    };
    const bool available = co_await m_cache.value<bool>(key, policy, fetch);
    co_return available;
}

QCoro::Task<> UserRepositorySupabase::setSignupPlatform(AppPlatform platform)
{
    const QString procedure = QStringLiteral("set_signup_platform");
    const QJsonObject parameters { { QStringLiteral("p_platform"), toString(platform) } };
    co_await supabase().rpc(procedure, parameters).execute();
}

} // namespace tarnwick
