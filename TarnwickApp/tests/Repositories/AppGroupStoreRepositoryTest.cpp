/*
 * Checks the layer that turns app groups into store rows and back, using both its own calls and
 * raw SQL on the same store. A saved group passes through `toEntity` into a row, and `fetchAll`
 * converts rows back, leaving out those that can't be read. To test unreadable rows, the tests
 * take a valid entity, spoil one attribute and write it with `putRow`, since `save` starts from a
 * valid group.
 */
#include "TarnwickApp/AppGroups/AppGroupStoreRepository.h"

#include "RepositoryHarness.h"
#include "TarnwickCore/CoreErrors.h"

#include <functional>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Fills apps and websites, so that a round trip has something to lose in both JSON columns. Every
// call makes a new id and therefore a separate row.
AppGroup group(const QString& name, const QDateTime& created = storeAt(9, 0))
{
    AppGroup g;
    g.id = QUuid::createUuid();
    g.name = name;
    g.blockType = AppGroupBlockingType::block;
    g.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    g.websites = { QStringLiteral("news.example") };
    g.blocksWebsites = true;
    g.createdAt = created;
    g.updatedAt = created;
    return g;
}

// Sorted by name, so the checks don't depend on the order in which rows are fetched.
QStringList names(const QList<AppGroup>& groups)
{
    QStringList list;
    for (const AppGroup& g : groups)
        list.append(g.name);
    list.sort();
    return list;
}

class AppGroupStoreRepositoryTest : public StoreTest
{
protected:
    // Built after the base constructor has opened the store and set the three pointers.
    AppGroupStoreRepository repository { *persistence, *hub, *clock };
};

} // namespace

TEST_F(AppGroupStoreRepositoryTest, StoresAppsAsJsonBytesAndWebsitesAsJsonText)
{
    AppGroup full = group(QStringLiteral("Work"));
    // The quotes in this name must be escaped in the JSON, and the accented website below must be
    // kept as it is.
    full.apps.append({ QStringLiteral("com.example.mail"), QStringLiteral("Mail \"Pro\"") });
    full.websites.append(QStringLiteral("vidéo.example"));
    AppGroup empty = group(QStringLiteral("Empty"));
    empty.blockType = AppGroupBlockingType::allow;
    empty.apps.clear();
    empty.websites.clear();
    empty.blocksWebsites = false;
    repository.save(full);
    repository.save(empty);

    const auto fullRow = repository.findEntity(full.id);
    ASSERT_TRUE(fullRow);
    // The exact bytes matter here: compact JSON, with `bundleID` before `name`.
    EXPECT_EQ(fullRow->appsJSON,
        QByteArray(R"([{"bundleID":"com.example.chat","name":"Chat"},)"
                   R"({"bundleID":"com.example.mail","name":"Mail \"Pro\""}])"));
    EXPECT_EQ(fullRow->websitesJSON, QStringLiteral(R"(["news.example","vidéo.example"])"));
    EXPECT_EQ(fullRow->blockType, QStringLiteral("block"));
    EXPECT_EQ(fullRow->createdAt, storeAt(9, 0));

    // Empty lists are stored as `[]` and not as null. For apps the difference counts, because a
    // row with no apps value can't be converted.
    const auto emptyRow = repository.findEntity(empty.id);
    ASSERT_TRUE(emptyRow);
    EXPECT_EQ(emptyRow->appsJSON, QByteArray("[]"));
    EXPECT_EQ(emptyRow->websitesJSON, QStringLiteral("[]"));
    EXPECT_EQ(emptyRow->blockType, QStringLiteral("allow"));
    // Asks SQLite for the type it really stored. Both rows give `blob/text`, so the order in which
    // they are joined makes no difference.
    EXPECT_EQ(sql(QStringLiteral(
                  "SELECT group_concat(typeof(appsJSON) || '/' || typeof(websitesJSON)) FROM AppGroup")),
        QStringLiteral("blob/text,blob/text"));

    // Whole groups are compared, so a field lost on the way in or out would show.
    const QList<AppGroup> all = repository.fetchAll();
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all.contains(full));
    EXPECT_TRUE(all.contains(empty));
}

TEST_F(AppGroupStoreRepositoryTest, RepeatedSavesKeepOneRowHoldingTheLastVersion)
{
    AppGroup g = group(QStringLiteral("Social"));
    // The second save has the same id and must replace the row. The name, apps and update time all
    // change in between, so a leftover of the first version would be noticed.
    repository.save(g);
    g.name = QStringLiteral("Social media");
    g.apps.clear();
    g.updatedAt = storeAt(11, 0);
    repository.save(g);

    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM AppGroup")).toInt(), 1);
    EXPECT_EQ(repository.fetchAll(), QList<AppGroup> { g });
}

// Spoils one attribute per case in a copy of a valid row, then expects either a certain error id
// or a successful conversion.
TEST_F(AppGroupStoreRepositoryTest, ConversionFollowsTheRulesOfEachAttribute)
{
    const AppGroupStoreEntity valid = AppGroupStoreRepository::toEntity(group(QStringLiteral("Social")));
    struct Case
    {
        const char* what;
        std::function<void(AppGroupStoreEntity&)> damage;
        QString errorId; // empty: converts
        // Looks at the converted group; left empty in cases that should fail.
        std::function<void(const AppGroup&)> check = {};
    };
    // Apps are read strictly: a missing value, an object in place of the list or an app without a
    // bundle id raises an error. Websites are read leniently: an absent value, plain text or an
    // object gives an empty list, and the group survives.
    const std::vector<Case> cases {
        { "no id", [](auto& r) { r.id.reset(); },
            QStringLiteral("missing_entity_property_AppGroupModel_id") },
        { "no name", [](auto& r) { r.name.reset(); },
            QStringLiteral("missing_entity_property_AppGroupModel_name") },
        { "no block type", [](auto& r) { r.blockType.reset(); },
            QStringLiteral("missing_entity_property_AppGroupModel_blockType") },
        { "block type in other case", [](auto& r) { r.blockType = QStringLiteral("Block"); },
            QStringLiteral("invalid_entity_property_AppGroupModel_blockType") },
        { "no apps", [](auto& r) { r.appsJSON.reset(); },
            QStringLiteral("missing_entity_property_AppGroupModel_appsJSON") },
        { "apps an object", [](auto& r) { r.appsJSON = QByteArray(R"({"bundleID":"x","name":"y"})"); },
            QStringLiteral("invalid_property_GroupApp") },
        { "app without a bundle id", [](auto& r) { r.appsJSON = QByteArray(R"([{"name":"y"}])"); },
            QStringLiteral("missing_property_GroupApp") },
        { "websites absent", [](auto& r) { r.websitesJSON.reset(); }, {},
            [](const AppGroup& g) { EXPECT_TRUE(g.websites.isEmpty()); } },
        { "websites not JSON",
            [](auto& r) { r.websitesJSON = QStringLiteral("news.example, video.example"); }, {},
            [](const AppGroup& g) { EXPECT_TRUE(g.websites.isEmpty()); } },
        { "websites an object", [](auto& r) { r.websitesJSON = QStringLiteral(R"({"a":"b"})"); }, {},
            [](const AppGroup& g) { EXPECT_TRUE(g.websites.isEmpty()); } },
        { "app objects with extra keys",
            [](auto& r) { r.appsJSON = QByteArray(R"([{"name":"y","x":1,"bundleID":"b"}])"); }, {},
            [](const AppGroup& g) {
                // Keys are found by name, so their order and the unknown `x` don't matter.
                EXPECT_EQ(g.apps, (QList<GroupApp> { { QStringLiteral("b"), QStringLiteral("y") } }));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy each time, so the damage of one case doesn't carry over into the next.
        AppGroupStoreEntity row = valid;
        c.damage(row);
        try {
            const AppGroup converted = toDomain(row);
            EXPECT_TRUE(c.errorId.isEmpty()) << "converted";
            // Calling an empty `std::function` would throw, hence the test.
            if (c.check)
                c.check(converted);
        } catch (const NewAppDetailedError& error) {
            // An error is right only if the case names one. Just the start of the id is compared,
            // so an id may go on after it.
            EXPECT_TRUE(!c.errorId.isEmpty() && error.id().startsWith(c.errorId)) << error.id().toStdString();
        }
    }
}

TEST_F(AppGroupStoreRepositoryTest, MissingTimestampsReadAsTheClocksTimeOfReading)
{
    AppGroupStoreEntity row = AppGroupStoreRepository::toEntity(group(QStringLiteral("Social")));
    row.createdAt.reset();
    row.updatedAt.reset();
    putRow(row);
    // Set after the row is written, so the times expected below can come only from the moment of
    // reading, not from the write at 10:00 in 2027.
    clock->set(storeAt(17, 30, QDate(2031, 5, 2)));

    const QList<AppGroup> read = repository.fetchAll();

    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].createdAt, clock->now());
    EXPECT_EQ(read[0].updatedAt, clock->now());
}

TEST_F(AppGroupStoreRepositoryTest, DamagedRowIsSkippedReportedOnceAndLeftInTheStore)
{
    repository.save(group(QStringLiteral("Social")));
    repository.save(group(QStringLiteral("Games")));
    AppGroupStoreEntity damaged = AppGroupStoreRepository::toEntity(group(QStringLiteral("Broken")));
    // Block types are matched with case: `allow` is valid, `Allow` is not.
    damaged.blockType = QStringLiteral("Allow");
    putRow(damaged);
    AppGroupStoreEntity noId = AppGroupStoreRepository::toEntity(group(QStringLiteral("Nameless")));
    noId.id.reset();
    putRow(noId);

    EXPECT_EQ(
        names(repository.fetchAll()), (QStringList { QStringLiteral("Games"), QStringLiteral("Social") }));
    // The second read skips the same two rows again but must not report them again, so the list
    // below still holds one entry for each.
    EXPECT_EQ(names(repository.fetchAll()).size(), 2);
    EXPECT_EQ(reportedErrors(),
        (QStringList { QStringLiteral("invalid_entity_property_AppGroupModel_blockType"),
            QStringLiteral("missing_entity_property_AppGroupModel_id") }));
    EXPECT_EQ(repository.findEntity(*damaged.id), damaged);
    EXPECT_TRUE(repository.contains(*damaged.id));
    // Two good and two damaged rows. The one without an id can't be looked up, so the count is
    // what shows it is still there.
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM AppGroup")).toInt(), 4);
}

TEST_F(AppGroupStoreRepositoryTest, DeleteRemovesTheRowAndRefusesAnUnknownId)
{
    EXPECT_TRUE(repository.fetchAll().isEmpty());
    const AppGroup kept = group(QStringLiteral("Kept"));
    const AppGroup gone = group(QStringLiteral("Gone"));
    repository.save(kept);
    repository.save(gone);

    repository.remove(gone.id);
    EXPECT_EQ(repository.fetchAll(), QList<AppGroup> { kept });

    // The row is already gone, so removing it again must raise an error and leave the other group
    // alone.
    try {
        repository.remove(gone.id);
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::recordNotFound);
        EXPECT_EQ(error.id(), QStringLiteral("record_not_found_AppGroupEntityCD"));
    }
    EXPECT_EQ(repository.fetchAll(), QList<AppGroup> { kept });
}
