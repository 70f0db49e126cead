/*
 * Turns the backend's achievement rows into one snapshot of domain values and sends the user's
 * metric values back. The two write methods are remote procedure calls whose replies are not read.
 * fetchSnapshot starts five table reads through read(), which decodes rows into the transfer
 * records, then collects each through settle() and converts the records once none has failed.
 * Nothing is kept between calls, so a caller sees the effect of a sync or a report only by
 * fetching again.
 */
#include "TarnwickInfrastructure/Backend/AchievementRepositorySupabase.h"

#include "TarnwickInfrastructure/Backend/AchievementDtoSupabase.h"
#include "TarnwickInfrastructure/Backend/SupabaseRows.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Shared by the group and the achievement query because both decode into
// AchievementRewardDtoSupabase; a column dropped here would be missing from both.
const QString rewardSelect = QStringLiteral("reward_catalog(id, title, title_localizations, image_url)");

// The query and the model name are taken by value, so they live in the coroutine's frame while
// execute() is suspended, even though the caller passes temporaries.
template <typename Dto> QCoro::Task<std::vector<Dto>> read(backend::QueryBuilder query, QString model)
{
    const backend::PostgrestResponse response = co_await query.execute();
    co_return decodeRows<Dto>(response.json(), model);
}

// Waits for a read and keeps its failure instead of throwing, so every read ends before the snapshot fails.
template <typename T>
QCoro::Task<std::optional<T>> settle(QCoro::Task<T>& task, std::exception_ptr& firstFailure)
{
    try {
        T value = co_await task;
        co_return std::optional<T>(std::move(value));
    } catch (...) {
        // First means first in the order of awaiting, not in time: if the completions read fails
        // before the groups read does, the groups failure is still the one kept.
        if (!firstFailure)
            firstFailure = std::current_exception();
    }
    co_return std::nullopt;
}

} // namespace

AchievementRepositorySupabase::AchievementRepositorySupabase(std::shared_ptr<backend::BackendClient> supabase)
    : SupabaseRepository(std::move(supabase))
{ }

QCoro::Task<> AchievementRepositorySupabase::syncAchievements()
{
    // The id is not needed for the call; asking for it first means that a failure here stops the
    // method before any request is made.
    currentUserId();
    const auto call = supabase().rpc(QStringLiteral("sync_my_achievements"));
    co_await call.execute();
}

QCoro::Task<> AchievementRepositorySupabase::reportMetrics(std::map<AchievementClientMetric, qint64> values)
{
    currentUserId();
    // Keys are the text form of each metric, which the backend matches by name, so changing
    // toString changes what is sent.
    ReportAchievementMetricsParams params;
    for (const auto& [metric, value] : values)
        params.values.insert(toString(metric), value);
    const auto call = supabase().rpc(QStringLiteral("report_achievement_metrics"), params.toJson());
    co_await call.execute();
}

QCoro::Task<AchievementSnapshot> AchievementRepositorySupabase::fetchSnapshot()
{
    const QUuid userId = currentUserId();
    backend::BackendClient& client = supabase();
    // Tasks start at once, so the five requests are in flight together.
    auto groupsRead = read<AchievementGroupDtoSupabase>(
        client.from(QStringLiteral("achievement_groups"))
            .select(QStringLiteral(
                        "id, title, title_localizations, description, description_localizations, icon, "
                        "sort_order, ")
                + rewardSelect),
        QStringLiteral("AchievementGroupDtoSupabase"));
    // The tiers embed the reward in turn, so the extra bracket at the end closes achievement_tiers
    // after rewardSelect has closed its own.
    auto achievementsRead = read<AchievementDtoSupabase>(
        client.from(QStringLiteral("achievements"))
            .select(QStringLiteral(
                        "id, group_id, title, title_localizations, description, description_localizations,\n"
                        "icon, metric, sort_order, achievement_tiers(tier, threshold, ")
                + rewardSelect + u')'),
        QStringLiteral("AchievementDtoSupabase"));
    auto metricsRead
        = read<AchievementMetricDtoSupabase>(client.from(QStringLiteral("user_achievement_metrics"))
                                                 .select(QStringLiteral("metric, value"))
                                                 .eq(QStringLiteral("user_id"), userId),
            QStringLiteral("AchievementMetricDtoSupabase"));
    auto unlocksRead
        = read<AchievementUnlockDtoSupabase>(client.from(QStringLiteral("user_achievement_unlocks"))
                                                 .select(QStringLiteral("achievement_id, tier, unlocked_at"))
                                                 .eq(QStringLiteral("user_id"), userId),
            QStringLiteral("AchievementUnlockDtoSupabase"));
    auto completionsRead = read<AchievementGroupCompletionDtoSupabase>(
        client.from(QStringLiteral("user_achievement_group_completions"))
            .select(QStringLiteral("group_id, completed_at"))
            .eq(QStringLiteral("user_id"), userId),
        QStringLiteral("AchievementGroupCompletionDtoSupabase"));

    // Shared by the five settle calls below; a read that fails leaves its optional empty and sets
    // this.
    std::exception_ptr failure;
    const auto groups = co_await settle(groupsRead, failure);
    const auto achievements = co_await settle(achievementsRead, failure);
    const auto metrics = co_await settle(metricsRead, failure);
    const auto unlocks = co_await settle(unlocksRead, failure);
    const auto completions = co_await settle(completionsRead, failure);
    // Must come before the loops: with no failure recorded, each of the five optionals holds a
    // value and may be dereferenced.
    if (failure)
        std::rethrow_exception(failure);

    AchievementSnapshot snapshot;
    for (const AchievementGroupDtoSupabase& row : *groups)
        snapshot.catalog.groups.push_back(row.toDomain());
    for (const AchievementDtoSupabase& row : *achievements)
        snapshot.catalog.achievements.push_back(row.toDomain());
    // A metric that occurs in several rows keeps its highest value, whatever the row order: 3, 7,
    // 5 stores 3, replaces it with 7 and then skips 5.
    for (const AchievementMetricDtoSupabase& row : *metrics) {
        const auto existing = snapshot.metrics.constFind(row.metric);
        if (existing == snapshot.metrics.constEnd() || *existing < row.value)
            snapshot.metrics.insert(row.metric, row.value);
    }
    for (const AchievementUnlockDtoSupabase& row : *unlocks)
        snapshot.unlocks.push_back(AchievementUnlock { row.achievementId, row.tier, row.unlockedAt });
    for (const AchievementGroupCompletionDtoSupabase& row : *completions)
        snapshot.groupCompletions.push_back(AchievementGroupCompletion { row.groupId, row.completedAt });
    co_return snapshot;
}

} // namespace tarnwick
