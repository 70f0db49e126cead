/*
 * Fetches the user's rewards, decodes them, reports achievement rewards without a tier, and then
 * converts all rows for the caller. The set of reported ids is shared by all fetches, so repeated
 * reads do not repeat a report.
 */
#include "TarnwickInfrastructure/Backend/RewardRepositorySupabase.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Backend/SupabaseRows.h"
#include "TarnwickInfrastructure/Backend/UserRewardDtoSupabase.h"

namespace tarnwick {

RewardRepositorySupabase::RewardRepositorySupabase(
    std::shared_ptr<backend::BackendClient> supabase, ErrorSink logError)
    : SupabaseRepository(std::move(supabase))
    , m_reports(std::make_shared<Reports>(Reports { std::move(logError), {} }))
{ }

QCoro::Task<std::vector<UserReward>> RewardRepositorySupabase::fetchRewards()
{
    const QUuid userId = currentUserId();
    const std::shared_ptr<Reports> reports = m_reports;
    const auto query = supabase()
                           .from(QStringLiteral("user_rewards"))
                           .select(QStringLiteral("id, source, source_id, reward, granted_at, status, "
                                                  "delivered_at, reward_deliveries(expires_at)"))
                           .eq(QStringLiteral("user_id"), userId)
                           .neq(QStringLiteral("status"), QStringLiteral("cancelled"))
                           .order(QStringLiteral("granted_at"),
                               backend::OrderOptions { .ascending = false, .nullsFirst = false });
    const backend::PostgrestResponse response = co_await query.execute();
    // Gives no sink for bad rows, unlike the lenient decoding used for lockers.
    const auto rows
        = decodeRows<UserRewardDtoSupabase>(response.json(), QStringLiteral("UserRewardDtoSupabase"));

    for (const UserRewardDtoSupabase& row : rows) {
        // Passes over rewards from other sources, those that carry a tier themselves and those
        // whose tier achievementTier() can find.
        if (row.source != u"achievement" || row.reward.tier || row.achievementTier())
            continue;
        if (reports->reportedRewardIds.contains(row.id))
            continue;
        // Marked before the sink runs, and even when no sink is set.
        reports->reportedRewardIds.insert(row.id);
        if (reports->logError)
            reports->logError(std::make_exception_ptr(AppDecodingError::invalidProperty(
                QStringLiteral("UserReward"), QStringLiteral("source_id"), row.sourceId)));
    }

    std::vector<UserReward> rewards;
    // Goes through all rows again, so a reported reward is returned as well.
    for (const UserRewardDtoSupabase& row : rows)
        rewards.push_back(row.userReward());
    co_return rewards;
}

} // namespace tarnwick
