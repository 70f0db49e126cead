/*
 * Builds small achievement catalogues by hand and checks what the core derives from them:
 * localized texts, tier order, progress, group order, upcoming rewards and reward expiry. Status
 * tests pass a metric map and a list of unlocks side by side, because values drive progress while
 * unlocks drive completion. Group and reward tests fill one snapshot and read the derived lists
 * from it.
 */
#include "TarnwickCore/AchievementClientMetric.h"
#include "TarnwickCore/AchievementGroupStatus.h"
#include "TarnwickCore/AchievementStatus.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/UpcomingReward.h"
#include "TarnwickCore/UserReward.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>
#include <cmath>
#include <gtest/gtest.h>

using namespace tarnwick;

namespace {

AchievementTier tier(qint64 number, qint64 threshold, bool rewarded = false)
{
    std::optional<AchievementReward> reward;
    if (rewarded)
        reward = AchievementReward { QUuid::createUuid(), AchievementText { QStringLiteral("prize"), {} },
            std::nullopt };
    return AchievementTier { number, threshold, reward };
}

// Every achievement made here counts the same metric, named "metric", so one map entry sets the
// value for all of them.
Achievement achievement(const QString& id, std::vector<AchievementTier> tiers,
    std::optional<QString> group = std::nullopt, qint64 sortOrder = 0)
{
    return Achievement(id, std::move(group), AchievementText { id, {} }, std::nullopt, std::nullopt,
        QStringLiteral("metric"), sortOrder, std::move(tiers));
}

AchievementUnlock unlock(const QString& id, qint64 number)
{
    return AchievementUnlock { id, number, QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC) };
}

} // namespace

// The tag must match exactly: "es" does not serve esLatin, which looks for "es-419" and otherwise
// falls back to the base text "A". A translation that is present but empty still wins over the
// base.
TEST(AchievementText, LocalizedTable)
{
    const QMap<QString, QString> spanish { { QStringLiteral("es-419"), QStringLiteral("B") } };
    struct Row
    {
        QMap<QString, QString> localizations;
        AppLanguage language;
        QString expected;
    } rows[] = {
        { spanish, AppLanguage::esLatin, QStringLiteral("B") },
        { spanish, AppLanguage::en, QStringLiteral("A") },
        { { { QStringLiteral("en"), QStringLiteral("E") } }, AppLanguage::en, QStringLiteral("E") },
        { { { QStringLiteral("es"), QStringLiteral("bare") } }, AppLanguage::esLatin, QStringLiteral("A") },
        { {}, AppLanguage::esLatin, QStringLiteral("A") },
        { { { QStringLiteral("es-419"), QString() } }, AppLanguage::esLatin, QString() },
    };
    for (const Row& row : rows)
        EXPECT_EQ((AchievementText { QStringLiteral("A"), row.localizations }.localized(row.language)),
            row.expected)
            << row.expected.toStdString();

    EXPECT_THROW(AchievementText::fromJson(QJsonObject { { QStringLiteral("base"), QStringLiteral("A") } }),
        AppDecodingError);
    EXPECT_NE(
        (AchievementText { QStringLiteral("A"), {} }), (AchievementText { QStringLiteral("A"), spanish }));
}

TEST(Achievement, ConstructionSortsTiersStablyAndDecodingKeepsTheirOrder)
{
    const auto sorted = achievement(QStringLiteral("a"), { tier(3, 30), tier(1, 10), tier(2, 20) });
    ASSERT_EQ(sorted.tiers().size(), 3u);
    EXPECT_EQ(sorted.tiers()[0].tier, 1);
    EXPECT_EQ(sorted.tiers()[2].tier, 3);

    // Both tiers have number 2, so the sort must leave them as given, 10 before 5; ordering by
    // threshold as well would swap them.
    const auto duplicates = achievement(QStringLiteral("a"), { tier(2, 10), tier(2, 5) });
    ASSERT_EQ(duplicates.tiers().size(), 2u);
    EXPECT_EQ(duplicates.tiers()[0].threshold, 10);
    EXPECT_EQ(duplicates.tiers()[1].threshold, 5);

    // The tiers are put into the JSON by hand because the constructor would sort them. Decoding
    // keeps 3 before 1, so code reading a decoded achievement can't assume ascending tiers.
    QJsonObject json = achievement(QStringLiteral("a"), {}).toJson();
    json.insert(QStringLiteral("tiers"), QJsonArray { tier(3, 30).toJson(), tier(1, 10).toJson() });
    const Achievement decoded = Achievement::fromJson(json);
    EXPECT_EQ(decoded.tiers()[0].tier, 3);
    EXPECT_EQ(decoded.tiers()[1].tier, 1);
    EXPECT_TRUE(decoded.hasMultipleTiers());

    // A missing reward leaves its key out entirely; QJsonObject lists keys alphabetically, hence
    // threshold before tier.
    EXPECT_EQ(
        tier(1, 5).toJson().keys(), (QStringList { QStringLiteral("threshold"), QStringLiteral("tier") }));
    const auto withNullReward = AchievementTier::fromJson(QJsonObject { { QStringLiteral("tier"), 1 },
        { QStringLiteral("threshold"), 5 }, { QStringLiteral("reward"), QJsonValue::Null } });
    EXPECT_FALSE(withNullReward.reward);
    EXPECT_EQ(unlock(QStringLiteral("a"), -1).id(), u"a:-1");
    EXPECT_EQ((AchievementGroupCompletion { QString(), {} }.id()), u"group:");
    EXPECT_EQ(AchievementSnapshot::empty(), AchievementSnapshot {});
    EXPECT_EQ(achievementClientMetricFromString(QStringLiteral("APP_GROUPS_CREATED")), std::nullopt);
}

// Progress is the metric value over the threshold of the first tier not yet unlocked, held between
// 0 and 1: 5/10 gives 0.5, 15/10 gives 1.0 and -3/10 gives 0. Passing a threshold does not unlock
// a tier; that takes an unlock for this achievement and a known tier. Unlocking the last tier
// alone completes the achievement, even while tier 1 is still next.
TEST(AchievementStatus, StatusTable)
{
    const auto threeTiers = achievement(QStringLiteral("a"), { tier(1, 10), tier(2, 20), tier(3, 30) });
    struct Row
    {
        const char* name;
        qint64 value;
        std::vector<AchievementUnlock> unlocks;
        std::optional<qint64> next;
        qint64 unlockedCount;
        bool completed;
        double progress;
    } rows[] = {
        { "threshold passed without unlock stays locked", 15, {}, 1, 0, false, 1.0 },
        { "half way", 5, {}, 1, 0, false, 0.5 },
        { "negative value", -3, {}, 1, 0, false, 0.0 },
        { "only tier 2", 12, { unlock(QStringLiteral("a"), 2) }, 1, 1, false, 1.0 },
        { "only tier 3 completes", 0, { unlock(QStringLiteral("a"), 3) }, 1, 1, true, 0.0 },
        { "other achievement and unknown tier ignored", 0,
            { unlock(QStringLiteral("b"), 1), unlock(QStringLiteral("a"), 9) }, 1, 0, false, 0.0 },
        { "all unlocked", 40,
            { unlock(QStringLiteral("a"), 1), unlock(QStringLiteral("a"), 2),
                unlock(QStringLiteral("a"), 3) },
            std::nullopt, 3, true, 1.0 },
    };
    for (const Row& row : rows) {
        const auto status
            = AchievementStatus::make(threeTiers, { { QStringLiteral("metric"), row.value } }, row.unlocks);
        EXPECT_EQ(status.nextTier() ? std::optional<qint64>(status.nextTier()->tier) : std::nullopt, row.next)
            << row.name;
        EXPECT_EQ(status.unlockedTierCount(), row.unlockedCount) << row.name;
        EXPECT_EQ(status.isCompleted(), row.completed) << row.name;
        EXPECT_DOUBLE_EQ(status.progress(), row.progress) << row.name;
    }

    // Without tiers there is nothing left to reach, so progress is full, yet no last tier was
    // unlocked and the achievement is not completed.
    const auto none = AchievementStatus::make(achievement(QStringLiteral("e"), {}), {}, {});
    EXPECT_FALSE(none.nextTier());
    EXPECT_DOUBLE_EQ(none.progress(), 1.0);
    EXPECT_FALSE(none.isCompleted());
}

// Plain division would give NaN for 0/0, infinity for 3/0 and a false 0.6 for -3/-5, so such
// thresholds need a case of their own.
TEST(AchievementStatus, AThresholdOfZeroOrLessGivesProgressZeroNotNaN)
{
    for (qint64 threshold : { qint64(0), qint64(-5) }) {
        for (qint64 value : { qint64(0), qint64(3), qint64(-3) }) {
            const auto status
                = AchievementStatus::make(achievement(QStringLiteral("a"), { tier(1, threshold) }),
                    { { QStringLiteral("metric"), value } }, {});
            EXPECT_FALSE(std::isnan(status.progress()));
            EXPECT_EQ(status.progress(), 0.0) << threshold << ' ' << value;
        }
    }
}

// Groups sort by their order number, then case-sensitively by text: "Beta" precedes "alpha"
// because capital letters have lower code points. The group "empty" would lead with order 0 but is
// left out, having no achievements.
TEST(AchievementGroupStatus, DisplayOrderAndRecordedCompletionWins)
{
    AchievementSnapshot snapshot;
    const auto group = [](const char* id, qint64 order) {
        return AchievementGroup { QString::fromLatin1(id), AchievementText { QString::fromLatin1(id), {} },
            std::nullopt, std::nullopt, order, std::nullopt };
    };
    snapshot.catalog.groups = { group("beta", 1), group("alpha", 1), group("Beta", 1), group("empty", 0) };
    // The achievement "lost" names a group that is not in the catalogue, while "free" names none.
    // Only "free" counts as ungrouped; "lost" appears in neither list.
    snapshot.catalog.achievements = {
        achievement(QStringLiteral("x"), { tier(1, 1) }, QStringLiteral("alpha")),
        achievement(QStringLiteral("y"), { tier(1, 1) }, QStringLiteral("beta")),
        achievement(QStringLiteral("z"), { tier(1, 1) }, QStringLiteral("Beta")),
        achievement(QStringLiteral("lost"), { tier(1, 1) }, QStringLiteral("missing")),
        achievement(QStringLiteral("free"), { tier(1, 1) }),
    };
    snapshot.groupCompletions = { AchievementGroupCompletion { QStringLiteral("beta"), {} } };
    snapshot.unlocks = { unlock(QStringLiteral("z"), 1) };

    const auto groups = groupStatuses(snapshot);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].id(), u"Beta");
    EXPECT_EQ(groups[1].id(), u"alpha");
    EXPECT_EQ(groups[2].id(), u"beta");
    EXPECT_TRUE(groups[0].isCompleted()); // its one achievement is completed
    EXPECT_FALSE(groups[1].isCompleted());
    EXPECT_TRUE(groups[2].isCompleted()); // recorded, although y is not completed
    EXPECT_EQ(groups[2].completedAchievementCount(), 0);

    const auto ungrouped = ungroupedStatuses(snapshot);
    ASSERT_EQ(ungrouped.size(), 1u);
    EXPECT_EQ(ungrouped[0].id(), u"free");
    // Keys come from recorded unlocks and recorded completions. Group "Beta" is completed through
    // z but has no record, so "group:Beta" is absent.
    EXPECT_EQ(
        unlockedKeys(snapshot), (QSet<QString> { QStringLiteral("z:1"), QStringLiteral("group:beta") }));
}

TEST(UpcomingRewards, CandidatesAndStableProgressOrder)
{
    AchievementSnapshot snapshot;
    const AchievementReward prize { QUuid::createUuid(), AchievementText { QStringLiteral("g"), {} },
        std::nullopt };
    snapshot.catalog.groups
        = { AchievementGroup { QStringLiteral("g"), {}, std::nullopt, std::nullopt, 0, prize } };
    // Only tiers with a reward qualify, which drops a:1, and a:2 is offered although tier 1 is
    // still locked. b:1 is already unlocked, and d names a group the catalogue lacks, so it is
    // dropped despite 10/8.
    snapshot.catalog.achievements = {
        achievement(QStringLiteral("a"), { tier(1, 10), tier(2, 20, true) }, QStringLiteral("g")),
        achievement(QStringLiteral("b"), { tier(1, 4, true) }, QStringLiteral("g")),
        achievement(QStringLiteral("c"), { tier(1, 0, true) }),
        achievement(QStringLiteral("d"), { tier(1, 8, true) }, QStringLiteral("nowhere")),
    };
    snapshot.metrics = { { QStringLiteral("metric"), 10 } };
    // Unlocking b completes one of the group's two achievements, which gives the group its 1/2.
    snapshot.unlocks = { unlock(QStringLiteral("b"), 1) };

    const auto upcoming = upcomingRewards(snapshot);
    QStringList ids;
    for (const UpcomingReward& reward : upcoming)
        ids << reward.id();
    // a:2 is 10/20, the group 1/2: equal progress keeps the group first; c has a threshold of 0.
    EXPECT_EQ(ids, (QStringList { QStringLiteral("group:g"), QStringLiteral("a:2"), QStringLiteral("c:1") }));
    EXPECT_EQ(upcoming[1].current, 10);
    EXPECT_EQ(upcoming[1].goal, 20);
    EXPECT_EQ(upcoming[2].progress(), 0.0);
}

TEST(UserReward, StatusParsingAndExpiryDates)
{
    EXPECT_EQ(UserReward::Status::parse(QStringLiteral("awaiting_fulfilment")).kind(),
        UserReward::Status::Kind::awaitingFulfilment);
    EXPECT_EQ(UserReward::Status::parse(QStringLiteral("Delivered")).kind(), UserReward::Status::Kind::other);
    EXPECT_EQ(UserReward::Status::parse(QStringLiteral("delivered ")).rawValue(), u"delivered ");
    EXPECT_EQ(UserReward::Status::parse(QString()).kind(), UserReward::Status::Kind::other);

    // Days are counted on the local calendar, so the expiry must show 9:30 local time again even
    // if the UTC offset changes in between.
    const auto localTime
        = [](int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(9, 30)); };
    // Thirty days from 31 January run past the end of February: to 1 March in the leap year 2028,
    // to 2 March in 2027.
    struct Row
    {
        int year;
        bool useDeliveredAt;
        QDate expected;
    } rows[] = {
        { 2028, true, QDate(2028, 3, 1) },
        { 2027, true, QDate(2027, 3, 2) },
        { 2027, false, QDate(2027, 3, 2) },
    };
    for (const Row& row : rows) {
        UserReward reward;
        reward.status = UserReward::Status::of(UserReward::Status::Kind::delivered);
        reward.expiresAfterDays = 30;
        reward.grantedAt = localTime(row.year, 1, 31).toUTC();
        // The grant moves to 2 January, from where 30 days would end on 1 February; the expected
        // date shows that delivery takes precedence.
        if (row.useDeliveredAt) {
            reward.grantedAt = localTime(row.year, 1, 2).toUTC();
            reward.deliveredAt = localTime(row.year, 1, 31).toUTC();
        }
        const auto expiry = reward.expiryDate();
        ASSERT_TRUE(expiry);
        EXPECT_EQ(expiry->toLocalTime(), QDateTime(row.expected, QTime(9, 30)));
        // The moment of expiry itself still counts as valid; one second later does not.
        EXPECT_FALSE(reward.isExpired(*expiry));
        EXPECT_TRUE(reward.isExpired(expiry->addSecs(1)));

        // A pending reward has no expiry even with a validity in days. Once a delivery exists, its
        // missing date is final and the 30 days are not used.
        reward.status = UserReward::Status::of(UserReward::Status::Kind::pending);
        EXPECT_FALSE(reward.expiryDate());
        reward.status = UserReward::Status::of(UserReward::Status::Kind::delivered);
        reward.delivery = UserReward::Delivery { std::nullopt };
        EXPECT_FALSE(reward.expiryDate());
    }

    // A validity longer than the calendar holds never ends (it wrapped to an expiry in 1969 before).
    for (const qint64 days : { qint64(4'000'000'000'000), qint64(-4'000'000'000'000) }) {
        // Four trillion days is about 3.5e20 milliseconds, past the 9.2e18 a qint64 can hold, in
        // either direction. Without an expiry date, isExpired must answer false.
        UserReward absurd;
        absurd.status = UserReward::Status::of(UserReward::Status::Kind::delivered);
        absurd.grantedAt = localTime(2027, 1, 31).toUTC();
        absurd.expiresAfterDays = days;
        EXPECT_FALSE(absurd.expiryDate()) << days;
        EXPECT_FALSE(absurd.isExpired(localTime(2027, 2, 1).toUTC())) << days;
    }

    // The type is compared whole, so a longer text with the same beginning does not match.
    UserReward pack;
    pack.type = QStringLiteral("pobbi_packs");
    EXPECT_FALSE(pack.isPobbiPack());
}
