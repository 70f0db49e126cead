#include "BackendClient/testing/BackendStandIn.h"
#include "BackendTestSupport.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/MemoryCacheStorage.h"
#include "TarnwickExplore/ExploreError.h"
#include "TarnwickInfrastructure/Backend/AchievementRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/ExploreRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/KeyRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/RewardRepositorySupabase.h"
#include "TarnwickInfrastructure/Backend/UserRewardDtoSupabase.h"
#include "TestSupport/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::backend;
using tarnwick::backend::testing::BackendStandIn;
using tarnwick::test::detailedId;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

const QUuid rewardsUserId = QUuid::fromString(QStringLiteral("ff1c64d3-31b1-47a9-9a5a-ae5012a54159"));
// This is a complete filter value, operator included, with the id in upper case although QUuid
// prints it in lower case.
const QString userFilter = QStringLiteral("eq.FF1C64D3-31B1-47A9-9A5A-AE5012A54159");

// Builds a row that decodes, so a test varies just the parts it cares about. Each call makes a new
// id, so a test that needs the same reward twice has to reuse the row.
QJsonObject rewardRow(
    const QString& source, const QString& sourceId, QJsonObject snapshot, QJsonValue deliveries = {})
{
    QJsonObject row { { QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces) },
        { QStringLiteral("source"), source }, { QStringLiteral("source_id"), sourceId },
        { QStringLiteral("reward"), snapshot },
        { QStringLiteral("granted_at"), QStringLiteral("2027-01-31T09:00:00+00:00") },
        { QStringLiteral("status"), QStringLiteral("delivered") } };
    if (!deliveries.isUndefined())
        row.insert(QStringLiteral("reward_deliveries"), deliveries);
    return row;
}

} // namespace

TEST(UserRewardDtoSupabase, RowTable)
{
    const QJsonObject none;
    // Runs both stages, parsing the JSON and then turning it into the domain value, so the tables
    // below check their combined result.
    const auto map = [](const QJsonObject& row) { return UserRewardDtoSupabase::fromJson(row).userReward(); };
    using Kind = UserReward::Source::Kind;
    // The tier in the snapshot wins over the suffix: "x:5" with tier 2 gives x and 2. Without it,
    // "streak-7:3" splits into streak-7 and 3. Three parts, as in "a:b:3", give the first part and
    // no tier. Empty parts are dropped, so ":3" leaves the id 3 without a tier, and "::" leaves no
    // parts and is kept whole. Source names are case-sensitive: "Achievement" becomes other, with
    // that text as its id.
    struct SourceRow
    {
        QString source;
        QString sourceId;
        QJsonObject snapshot;
        Kind kind;
        QString id;
        std::optional<qint64> tier;
    } sources[] = {
        { QStringLiteral("achievement"), QStringLiteral("x:5"), { { QStringLiteral("tier"), 2 } },
            Kind::achievement, QStringLiteral("x"), 2 },
        { QStringLiteral("achievement"), QStringLiteral("streak-7:3"), none, Kind::achievement,
            QStringLiteral("streak-7"), 3 },
        { QStringLiteral("achievement"), QStringLiteral("streak-7"), none, Kind::achievement,
            QStringLiteral("streak-7"), std::nullopt },
        { QStringLiteral("achievement"), QStringLiteral("a:b:3"), none, Kind::achievement,
            QStringLiteral("a"), std::nullopt },
        { QStringLiteral("achievement"), QStringLiteral(":3"), none, Kind::achievement, QStringLiteral("3"),
            std::nullopt },
        { QStringLiteral("achievement"), QStringLiteral("::"), none, Kind::achievement, QStringLiteral("::"),
            std::nullopt },
        { QStringLiteral("Achievement"), QStringLiteral("x:1"), none, Kind::other,
            QStringLiteral("Achievement"), std::nullopt },
        { QStringLiteral("achievement_group"), QStringLiteral("g"), none, Kind::achievementGroup,
            QStringLiteral("g"), std::nullopt },
        { QStringLiteral("admin"), QStringLiteral("x"), none, Kind::gift, QString(), std::nullopt },
    };
    for (const SourceRow& row : sources) {
        const UserReward reward = map(rewardRow(row.source, row.sourceId, row.snapshot));
        EXPECT_EQ(reward.source.kind, row.kind) << row.sourceId.toStdString();
        EXPECT_EQ(reward.source.id, row.id) << row.sourceId.toStdString();
        EXPECT_EQ(reward.source.tier, row.tier) << row.sourceId.toStdString();
    }
    // The empty snapshot supplies no number for the streak, and the source id is not used in its
    // place.
    EXPECT_EQ(map(rewardRow(QStringLiteral("challenge_week"), QStringLiteral("w"), none)).source,
        UserReward::Source::challengeStreak(std::nullopt));

    // Blank text is treated differently by field. A blank title counts as absent, while a blank
    // description is kept as it came. The type keeps its surrounding spaces, so "  pack " is not
    // trimmed.
    const UserReward texts = map(rewardRow(QStringLiteral("admin"), QStringLiteral("x"),
        { { QStringLiteral("type"), QStringLiteral("  pack ") },
            { QStringLiteral("title"), QStringLiteral("   ") },
            { QStringLiteral("description"), QStringLiteral("  ") },
            { QStringLiteral("image_url"), QString() } }));
    EXPECT_EQ(texts.type, u"  pack ");
    EXPECT_FALSE(texts.title);
    EXPECT_EQ(texts.description->base, u"  ");
    EXPECT_FALSE(texts.imageURL);
    // A type made up of whitespace alone becomes "other"; trimming serves here to detect a blank,
    // not to change the value.
    EXPECT_EQ(map(rewardRow(QStringLiteral("admin"), QStringLiteral("x"),
                      { { QStringLiteral("type"), QStringLiteral(" \n") } }))
                  .type,
        u"other");

    // The embedded delivery is accepted as an array or as a single object. An empty array means no
    // delivery, and a null expires_at means a delivery that has no expiry. An unexpected value
    // such as 7 reads as no delivery and does not fail the row.
    struct DeliveryRow
    {
        QJsonValue deliveries;
        bool hasDelivery;
        bool hasExpiry;
    } deliveries[] = {
        { QJsonArray {}, false, false },
        { QJsonArray { QJsonObject { { QStringLiteral("expires_at"), QJsonValue::Null } } }, true, false },
        { QJsonObject { { QStringLiteral("expires_at"), QStringLiteral("2027-03-01T00:00:00+00:00") } }, true,
            true },
        { QJsonValue(7), false, false },
    };
    for (const DeliveryRow& row : deliveries) {
        const UserReward reward
            = map(rewardRow(QStringLiteral("admin"), QStringLiteral("x"), none, row.deliveries));
        EXPECT_EQ(bool(reward.delivery), row.hasDelivery);
        // The first operand guards the second, since the expiry may be read only when there is a
        // delivery.
        EXPECT_EQ(reward.delivery && reward.delivery->expiresAt, row.hasExpiry);
    }
    EXPECT_EQ(map(rewardRow(QStringLiteral("admin"), QStringLiteral("x"), none)).status.kind(),
        UserReward::Status::Kind::delivered);

    // A null snapshot is refused, although an empty object is accepted in the rows above.
    QJsonObject nullReward = rewardRow(QStringLiteral("admin"), QStringLiteral("x"), none);
    nullReward.insert(QStringLiteral("reward"), QJsonValue::Null);
    EXPECT_THROW(UserRewardDtoSupabase::fromJson(nullReward), AppDecodingError);
}

TEST(RewardRepositorySupabase, MissingTierIsReportedOncePerRewardAndStillReturned)
{
    BackendStandIn standIn;
    auto client = standIn.makeClient();
    // Declared before the repository because the callback holds a reference to it, so it has to
    // live longer.
    std::vector<QString> reports;
    RewardRepositorySupabase repository(
        client, [&](std::exception_ptr error) { reports.push_back(detailedId(error)); });
    EXPECT_EQ(detailedId(failureOf(repository.fetchRewards())), u"unauthenticated");

    backend::testing::signIn(*client, rewardsUserId);
    // The first row has no tier in its snapshot or source id and must be reported; "y:2" takes
    // tier 2 from its suffix and must not be. The rows are built once, outside the loop, so both
    // fetches return rewards with the same ids.
    const QJsonArray rows { rewardRow(QStringLiteral("achievement"), QStringLiteral("x"), {}),
        rewardRow(QStringLiteral("achievement"), QStringLiteral("y:2"), {}) };
    for (int i = 0; i < 2; ++i) {
        standIn.expect("GET", QStringLiteral("/rest/v1/user_rewards"))
            .query({ { QStringLiteral("select"),
                         QStringLiteral("id,source,source_id,reward,granted_at,status,delivered_at,reward_"
                                        "deliveries(expires_at)") },
                { QStringLiteral("user_id"), userFilter },
                { QStringLiteral("status"), QStringLiteral("neq.cancelled") },
                { QStringLiteral("order"), QStringLiteral("granted_at.desc.nullslast") } })
            .respond(200, rows);
        // A reward without a tier is still delivered to the caller, so both rows count on each
        // pass.
        EXPECT_EQ(run(repository.fetchRewards()).size(), 2u);
    }
    // Two fetches leave one entry: the second pass must recognise the reward it has already
    // reported.
    EXPECT_EQ(reports, (std::vector<QString> { QStringLiteral("invalid_property_UserReward_source_id") }));
}

TEST(AchievementRepositorySupabase, ReportsMetricsByRawValue)
{
    BackendStandIn standIn;
    auto client = standIn.makeClient();
    AchievementRepositorySupabase repository(client);
    // The session is checked even when there are no metrics to send.
    EXPECT_EQ(detailedId(failureOf(repository.reportMetrics({}))), u"unauthenticated");
    EXPECT_EQ(detailedId(failureOf(repository.fetchSnapshot())), u"unauthenticated");
    EXPECT_TRUE(standIn.received().empty());

    backend::testing::signIn(*client, rewardsUserId);
    // Each metric travels under its wire name, for example appGroupsCreated as app_groups_created.
    // The value -1 is sent unchanged, neither clamped nor dropped.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/report_achievement_metrics"))
        .json(QJsonObject { { QStringLiteral("p_values"),
            QJsonObject {
                { QStringLiteral("app_groups_created"), 3 }, { QStringLiteral("journals_written"), -1 } } } })
        .respondRaw(204, {});
    // An empty set is still sent, as an empty object, rather than skipped. The 204 replies have no
    // body, which must count as success.
    standIn.expect("POST", QStringLiteral("/rest/v1/rpc/report_achievement_metrics"))
        .json(QJsonObject { { QStringLiteral("p_values"), QJsonObject {} } })
        .respondRaw(204, {});
    run(repository.reportMetrics({ { AchievementClientMetric::appGroupsCreated, 3 },
        { AchievementClientMetric::journalsWritten, -1 } }));
    run(repository.reportMetrics({}));
}

// The members are declared in order of dependence: the cache is built on the storage and the
// clock, and the repository on the client and the cache. Moving the repository up would initialise
// it with members that do not exist yet.
class ExploreRepositoryTest : public ::testing::Test
{
protected:
    BackendStandIn standIn;
    std::shared_ptr<BackendClient> client = standIn.makeClient();
    CacheStorageMemory storage;
    ManualClock cacheClock;
    AppCache cache { storage, cacheClock };
    ExploreRepositorySupabase repository { client, QStringLiteral("app-content"), AppLanguage::en, cache };

    // Passing both values to a single arg call fills the two places in one pass, so a % sequence
    // inside the slug would not be replaced again.
    static QString pagePath(const char* slug, const char* language)
    {
        return QStringLiteral("/storage/v1/object/app-content/explore-articles/%1/%2/index.html")
            .arg(QString::fromLatin1(slug), QString::fromLatin1(language));
    }
};

TEST_F(ExploreRepositoryTest, AMissingSpanishPageFallsBackToEnglishOnceAndIsCachedUnderTheSpanishKey)
{
    // Storage answers with HTTP 400 and puts the real 404 in the body as text. The body therefore
    // has to be read before the English page is tried.
    standIn.expect("GET", pagePath("focus", "es-419"))
        .respond(400,
            QJsonObject { { QStringLiteral("statusCode"), QStringLiteral("404") },
                { QStringLiteral("error"), QStringLiteral("not_found") },
                { QStringLiteral("message"), QStringLiteral("Object not found") } });
    // The bytes C3 A9 are the UTF-8 form of one letter, so the result also shows how the page is
    // decoded.
    standIn.expect("GET", pagePath("focus", "en")).respondRaw(200, "<p>caf\xc3\xa9</p>");
    EXPECT_EQ(run(repository.fetchHTML(QStringLiteral("focus"), AppLanguage::esLatin)),
        QStringLiteral("<p>caf\u00e9</p>"));
    EXPECT_EQ(standIn.received().size(), 2u);
    // The key follows the language that was asked for, not the one that was found. The English
    // text is stored for es-419, and no entry for en appears as a side effect.
    const auto cached = cache.readFromStorage(
        CacheKey<QString> { QStringLiteral("article.focus.es-419"), CacheScope::shared });
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->value, QStringLiteral("<p>caf\u00e9</p>"));
    EXPECT_FALSE(
        cache.readFromStorage(CacheKey<QString> { QStringLiteral("article.focus.en"), CacheScope::shared }));
}

TEST_F(ExploreRepositoryTest, NotFoundTable)
{
    // A page counts as missing if the body's statusCode is 404, its error is not_found, its
    // message contains "not found" in any case, or the HTTP status itself is 404. One of these
    // signs is enough: the second row has statusCode 400 but still qualifies through its error.
    // Other failures become a load error.
    struct Row
    {
        const char* name;
        int status;
        QJsonObject body;
        QString expected; // error id of an English request
    } rows[] = {
        { "storage status 404", 400,
            { { QStringLiteral("statusCode"), QStringLiteral("404") },
                { QStringLiteral("message"), QStringLiteral("x") } },
            QStringLiteral("article-not-found") },
        { "error code not_found", 400,
            { { QStringLiteral("statusCode"), QStringLiteral("400") },
                { QStringLiteral("error"), QStringLiteral("not_found") },
                { QStringLiteral("message"), QStringLiteral("x") } },
            QStringLiteral("article-not-found") },
        { "message in any case", 400,
            { { QStringLiteral("statusCode"), QStringLiteral("400") },
                { QStringLiteral("message"), QStringLiteral("Object NOT FOUND") } },
            QStringLiteral("article-not-found") },
        { "plain HTTP 404", 404, { { QStringLiteral("other"), 1 } }, QStringLiteral("article-not-found") },
        { "another storage error", 400,
            { { QStringLiteral("statusCode"), QStringLiteral("403") },
                { QStringLiteral("error"), QStringLiteral("denied") },
                { QStringLiteral("message"), QStringLiteral("forbidden") } },
            QStringLiteral("article-load-failed") },
        { "plain HTTP 500", 500, { { QStringLiteral("other"), 1 } }, QStringLiteral("article-load-failed") },
    };
    for (const Row& row : rows) {
        // The same slug is requested for each row, which works because a failed load is not kept
        // in the cache.
        standIn.expect("GET", pagePath("gone", "en")).respond(row.status, row.body);
        EXPECT_EQ(detailedId(failureOf(repository.fetchHTML(QStringLiteral("gone"), AppLanguage::en))),
            row.expected)
            << row.name;
    }
    EXPECT_EQ(standIn.received().size(), std::size(rows)); // one attempt each: English is the fallback

    // The byte FF cannot occur in UTF-8. The download succeeded, so this is a parse error and not
    // a load error.
    standIn.expect("GET", pagePath("bytes", "en")).respondRaw(200, "\xff\xfe\xfd");
    EXPECT_EQ(detailedId(failureOf(repository.fetchHTML(QStringLiteral("bytes"), AppLanguage::en))),
        u"article-parse-failed");
}

TEST_F(ExploreRepositoryTest, SlugsThatAreNotPlainNamesNeverReachStorage)
{
    // The slug becomes part of a storage path. A slash or a dot segment could point to another
    // object, and control characters have no place in a name, so these are refused before a
    // request is built.
    const QString refused[] = { QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b"),
        QStringLiteral("../secrets"), QStringLiteral("/abs"), QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak"), QString(QChar(0)) };
    for (const QString& slug : refused)
        EXPECT_EQ(detailedId(failureOf(repository.fetchHTML(slug, AppLanguage::en))),
            u"invalid_property_WebArticleMetadata_slug")
            << slug.toStdString();
    EXPECT_TRUE(standIn.received().empty());
    // The rule is not limited to ASCII letters: dots inside a name, spaces and accented letters
    // are allowed. Two dots are refused when they are the whole slug.
    EXPECT_TRUE(ExploreRepositorySupabase::isPlainSlug(QStringLiteral("a..b-c_d \u00e9")));
}

TEST_F(ExploreRepositoryTest, ListsAndCount)
{
    const QString columns
        = QStringLiteral("id,title,slug,date,category,read_time_minutes,img_url,title_localizations");
    const QJsonObject row { { QStringLiteral("id"), QStringLiteral("6f1c64d3-31b1-47a9-9a5a-ae5012a54159") },
        { QStringLiteral("title"), QStringLiteral("Focus") },
        { QStringLiteral("slug"), QStringLiteral("focus") },
        { QStringLiteral("date"), QStringLiteral("2027-01-02T10:00:00+00:00") },
        { QStringLiteral("category"), QStringLiteral("tips") }, { QStringLiteral("read_time_minutes"), 4 },
        { QStringLiteral("img_url"), QStringLiteral("https://img/x.png") },
        { QStringLiteral("title_localizations"),
            QJsonObject { { QStringLiteral("es-419"), QStringLiteral(" \n Enfoque ") } } } };
    // The first and third expectations have the same query, so their order decides which reply
    // each fetchFeatured call gets: the good row first, the unsupported category second.
    standIn.expect("GET", QStringLiteral("/rest/v1/articles"))
        .query({ { QStringLiteral("select"), columns },
            { QStringLiteral("is_featured"), QStringLiteral("eq.true") } })
        .respond(200, QJsonArray { row });
    standIn.expect("GET", QStringLiteral("/rest/v1/articles"))
        .query({ { QStringLiteral("select"), columns },
            { QStringLiteral("order"), QStringLiteral("date.desc.nullslast") },
            { QStringLiteral("limit"), QStringLiteral("5") } })
        .respond(200, QJsonArray {});
    // Only the category differs from the good row, so the error can have no other cause. One such
    // article makes the whole fetch fail instead of being left out.
    QJsonObject video = row;
    video.insert(QStringLiteral("category"), QStringLiteral("video"));
    standIn.expect("GET", QStringLiteral("/rest/v1/articles"))
        .query({ { QStringLiteral("select"), columns },
            { QStringLiteral("is_featured"), QStringLiteral("eq.true") } })
        .respond(200, QJsonArray { video });

    const auto featured = run(repository.fetchFeatured());
    ASSERT_EQ(featured.size(), 1u);
    // The stored title is " \n Enfoque ", so the surrounding whitespace is removed on reading.
    EXPECT_EQ(featured[0].localizedTitle(AppLanguage::esLatin), u"Enfoque");
    // The locale es-MX is not matched to the es-419 entry, so the main title is returned.
    EXPECT_EQ(featured[0].localizedTitleForLocale(QStringLiteral("es-MX")), u"Focus");
    EXPECT_TRUE(run(repository.fetchLatest(5)).empty());
    EXPECT_EQ(
        detailedId(failureOf(repository.fetchFeatured())), u"invalid_property_WebArticleMetadata_category");
}

TEST(KeyRepositorySupabase, KeepsNfcCardsInOrderWithTheirPictureAddresses)
{
    BackendStandIn standIn;
    auto client = standIn.makeClient();
    KeyRepositorySupabase repository(client);
    EXPECT_EQ(detailedId(failureOf(repository.fetchKeys())), u"unauthenticated");
    EXPECT_TRUE(standIn.received().empty());

    backend::testing::signIn(*client, rewardsUserId);
    // Follows the shape of the joined query: the design is an object nested inside the device row.
    const auto row = [](const char* id, const char* name, const char* file, const char* type) {
        return QJsonObject { { QStringLiteral("id"), QString::fromLatin1(id) },
            { QStringLiteral("product_designs"),
                QJsonObject { { QStringLiteral("name"), QString::fromLatin1(name) },
                    { QStringLiteral("image_filename"), QString::fromLatin1(file) },
                    { QStringLiteral("device_type"), QString::fromLatin1(type) } } } };
    };
    const auto expectQuery = [&]() -> backend::testing::Expectation& {
        return standIn.expect("GET", QStringLiteral("/rest/v1/registerable_devices"))
            .query({ { QStringLiteral("select"),
                         QStringLiteral("id,product_designs!registerable_devices_product_design_id_fkey(name,"
                                        "image_filename,device_type)") },
                { QStringLiteral("user_id"), userFilter },
                { QStringLiteral("order"), QStringLiteral("registered_at.asc.nullslast") } });
    };
    // Device types are compared exactly, so "NFC_CARD" is left out and two of the three cards
    // remain. They stay in the server's order, and both may be named Oak, since equal names are
    // not merged.
    expectQuery().respond(200,
        QJsonArray { row("11111111-1111-1111-1111-111111111111", "Oak", "oak card.png", "nfc_card"),
            row("22222222-2222-2222-2222-222222222222", "Band", "band.png", "NFC_CARD"),
            row("33333333-3333-3333-3333-333333333333", "Oak", "..", "nfc_card") });
    // A device without its design is an error for the whole list, and the null is reported as a
    // missing property.
    expectQuery().respond(200,
        QJsonArray {
            QJsonObject { { QStringLiteral("id"), QStringLiteral("44444444-4444-4444-4444-444444444444") },
                { QStringLiteral("product_designs"), QJsonValue::Null } } });

    const auto keys = run(repository.fetchKeys());
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].name, u"Oak");
    ASSERT_TRUE(keys[0].imageURL);
    // The file name "oak card.png" must come out as "oak%20card.png", so the fully encoded form is
    // compared.
    EXPECT_EQ(keys[0].imageURL->toString(QUrl::FullyEncoded),
        standIn.url().toString()
            + QStringLiteral("/storage/v1/object/public/app-content/product_designs/v1/oak%20card.png"));
    // This is the third row of the reply, moved up because the second was dropped. A file name
    // that cannot form an address costs the key its picture, not its place in the list.
    EXPECT_EQ(keys[1].id, QUuid::fromString(QStringLiteral("33333333-3333-3333-3333-333333333333")));
    EXPECT_FALSE(keys[1].imageURL); // a dot segment forms no address
    EXPECT_EQ(detailedId(failureOf(repository.fetchKeys())),
        u"missing_property_RegisteredKeyDtoSupabase_product_designs");
}
