/*
 * Spends and counts a user's emergency exits through two remote procedures that take the same
 * parameters, the current user's id and the platform fixed at construction. No tally is kept here:
 * both calls ask the backend and turn its reply into a typed result.
 */
#include "TarnwickInfrastructure/Backend/EmergencyModeRepositorySupabase.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Json.h"
#include "TarnwickCore/Uuid.h"

#include <limits>

namespace tarnwick {

EmergencyModeRepositorySupabase::EmergencyModeRepositorySupabase(
    std::shared_ptr<backend::BackendClient> supabase, AppPlatform platform)
    : SupabaseRepository(std::move(supabase))
    , m_platform(platform)
{ }

QJsonObject EmergencyModeRepositorySupabase::params() const
{
    // The user id is asked for anew on both calls instead of being stored, so it follows the
    // session.
    return QJsonObject {
        { QStringLiteral("p_user_id"), uuidString(currentUserId()) },
        { QStringLiteral("p_platform"), toString(m_platform) },
    };
}

QCoro::Task<EmergencyExitResult> EmergencyModeRepositorySupabase::useEmergencyExit()
{
    const QJsonObject parameters = params();
    const auto response = co_await supabase().rpc(QStringLiteral("use_emergency_exit"), parameters).execute();
    co_return EmergencyExitResult::fromJson(response.json());
}

QCoro::Task<int> EmergencyModeRepositorySupabase::remainingEmergencyExits()
{
    const QJsonObject parameters = params();
    const auto response
        = co_await supabase().rpc(QStringLiteral("remaining_emergency_exits"), parameters).execute();
    const QJsonValue value = response.json();
    // The range is checked before any conversion: a double too large for an integer has no value.
    const std::optional<qint64> number = jsonInteger(value);
    // Both bounds are inclusive: with a 32-bit int, 2147483647 passes and 2147483648 throws, as
    // does a reply that holds no integer.
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
        throw AppDecodingError::invalidProperty(
            QStringLiteral("Int"), QStringLiteral("remaining_emergency_exits"), jsonText(value));
    co_return int(*number);
}

} // namespace tarnwick
