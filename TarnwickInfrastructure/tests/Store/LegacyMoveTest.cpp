/*
 * Checks how a store left in one of the older folders is moved to the current location at
 * start-up. The fixture creates legacy stores with chosen file ages, runs the migration with a
 * callback that collects errors, and then reads which group arrived. Each legacy store holds one
 * group named after its folder, so that name tells which store was picked. Covered are the choice
 * between two candidates, a store already in place, a folder with only a log, and a file that
 * can't be imported.
 */
#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreLocation.h"

#include <QDir>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// A legacy store: its folder, the group it holds, and the ages (in hours before now) of its
// store file and, when present, of its "-wal" file.
struct Legacy
{
    // Serves both as the folder to create and as the name of the group stored in it.
    QString folder;
    int storeAgeHours;
    std::optional<int> walAgeHours = std::nullopt;
};

struct MoveCase
{
    const char* name;
    std::vector<Legacy> stores;
    // Without a value, no store is expected at the location after the migration.
    std::optional<QString> imported; // the folder whose store ends up at the store location
};

class LegacyMoveTest : public TempDirTest
{
protected:
    // Must be declared before the factory, whose folder is taken from it.
    StoreLocation location { path(QStringLiteral("Application Support")),
        QStringLiteral("com.tarnwick.Tarnwick-Mac") };
    StoreContainerFactory factory = storeFactory(location.storeDirectory());
    std::vector<std::exception_ptr> reported;

    // Read once per test, so that two stores given the same age get exactly equal file times.
    // Calling the clock for each file would make the tie case depend on timing.
    const std::filesystem::file_time_type now = std::filesystem::file_time_type::clock::now();

    void setAge(const QString& file, int hours) const
    {
        const auto time = now - std::chrono::hours(hours);
        std::filesystem::last_write_time(std::filesystem::path(file.toStdString()), time);
    }

    void makeLegacy(const Legacy& legacy)
    {
        const QString storePath = location.storeURL(legacy.folder);
        auto legacyFactory = storeFactory(QFileInfo(storePath).absolutePath());
        {
            auto container = openStore(legacyFactory);
            AppGroupStoreEntity group;
            group.id = QUuid::createUuid();
            group.name = legacy.folder;
            container->viewContext().upsert(group);
            container->viewContext().save();
        }
        // Ages are set only after the container has gone out of scope, because writing to the
        // store would renew the file time.
        setAge(storePath, legacy.storeAgeHours);
        if (legacy.walAgeHours) {
            writeFile(storePath + QStringLiteral("-wal"), QByteArray()); // an empty log adds no data
            setAge(storePath + QStringLiteral("-wal"), *legacy.walAgeHours);
        }
    }

    void migrate()
    {
        // Errors reach the callback instead of being thrown, so a test can look at them after the
        // migration has returned.
        location.migrateLegacyStore(factory, [this](std::exception_ptr error) { reported.push_back(error); });
    }

    std::optional<QString> storedGroup()
    {
        // Opening a store creates it when it is missing, so existence has to be checked first for
        // "no store" to remain visible. A store without exactly one group yields a marker such as
        // "<0 groups>", which no folder name equals.
        if (!factory.storeExists())
            return std::nullopt;
        const auto groups = openStore(factory)->viewContext().fetch<AppGroupStoreEntity>();
        if (groups.size() != 1)
            return QStringLiteral("<%1 groups>").arg(groups.size());
        return groups.front().name;
    }
};

} // namespace

TEST_F(LegacyMoveTest, LocationsFollowTheApplicationIdentifier)
{
    EXPECT_EQ(
        location.storeDirectory(), path(QStringLiteral("Application Support/com.tarnwick.Tarnwick-Mac")));
    EXPECT_EQ(factory.storeURL(),
        path(QStringLiteral("Application Support/com.tarnwick.Tarnwick-Mac/tarnwick_mac_data.sqlite")));
    EXPECT_EQ(location.storeURL(QStringLiteral("Tarnwick Mac")),
        path(QStringLiteral("Application Support/Tarnwick Mac/tarnwick_mac_data.sqlite")));
    EXPECT_EQ(StoreLocation::legacyFolderNames(),
        (QStringList { QStringLiteral("Tarnwick"), QStringLiteral("Tarnwick Mac") }));

    // Without an identifier in the constructor, a default one is used, and the store folder
    // follows it.
    EXPECT_EQ(
        StoreLocation(path(QStringLiteral("s"))).bundleIdentifier(), QStringLiteral("app.tarnwick.desktop"));
    EXPECT_EQ(StoreLocation(path(QStringLiteral("s"))).storeDirectory(),
        path(QStringLiteral("s/app.tarnwick.desktop")));
}

TEST_F(LegacyMoveTest, ChoosesWhichStoreToMove)
{
    const QString tarnwick = QStringLiteral("Tarnwick");
    const QString tarnwickMac = QStringLiteral("Tarnwick Mac");
    // Ages are hours before now, so the smaller number is newer. A store counts as new as the
    // newer of its file and its log: ages 10 and 1 beat a store aged 2, while 10 and 5 lose to it.
    const std::vector<MoveCase> cases {
        { "no store anywhere", {}, std::nullopt },
        { "only the second folder", { { tarnwickMac, 5 } }, tarnwickMac },
        { "only the first folder", { { tarnwick, 5 } }, tarnwick },
        { "the newer store file wins", { { tarnwick, 10 }, { tarnwickMac, 2 } }, tarnwickMac },
        { "equal dates keep the first folder", { { tarnwick, 3 }, { tarnwickMac, 3 } }, tarnwick },
        { "a newer log makes an older store file win", { { tarnwick, 10, 1 }, { tarnwickMac, 2 } },
            tarnwick },
        { "a log older than the other store does not", { { tarnwick, 10, 5 }, { tarnwickMac, 2 } },
            tarnwickMac },
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the legacy folders and the store moved by the previous case, since a store
        // already at the location would stop the next move.
        QDir(path(QStringLiteral("Application Support"))).removeRecursively();
        reported.clear();
        for (const Legacy& legacy : c.stores)
            makeLegacy(legacy);

        migrate();

        EXPECT_TRUE(reported.empty());
        EXPECT_EQ(storedGroup(), c.imported);
    }
}

TEST_F(LegacyMoveTest, APresentStoreIsNeverReplaced)
{
    makeLegacy({ QStringLiteral("Tarnwick"), 1 });
    makeLegacy({ QStringLiteral("Tarnwick Mac"), 1 });
    // Creates an empty store at the location, so the two legacy stores, one group each, have
    // something they must not replace.
    openStore(factory);
    const QByteArray before = fileBytes(factory.storeURL());

    migrate();

    EXPECT_EQ(fileBytes(factory.storeURL()), before);
    // Zero groups shows that not even the contents of a legacy store were merged in.
    EXPECT_EQ(storedGroup(), QStringLiteral("<0 groups>"));
}

TEST_F(LegacyMoveTest, AFolderHoldingOnlyALogIsNoCandidate)
{
    QDir().mkpath(QFileInfo(location.storeURL(QStringLiteral("Tarnwick"))).absolutePath());
    // The log was written just now and is newer than the five-hour-old store, yet without a store
    // file beside it the folder must not win.
    writeFile(location.storeURL(QStringLiteral("Tarnwick")) + QStringLiteral("-wal"), "log");
    makeLegacy({ QStringLiteral("Tarnwick Mac"), 5 });

    migrate();

    EXPECT_EQ(storedGroup(), QStringLiteral("Tarnwick Mac"));
}

TEST_F(LegacyMoveTest, AStoreThatCannotBeImportedIsReportedAndStartUpGoesOnEmpty)
{
    const QString legacyPath = location.storeURL(QStringLiteral("Tarnwick"));
    QDir().mkpath(QFileInfo(legacyPath).absolutePath());
    // The bytes are no SQLite database, so the folder is picked as the candidate but the import
    // fails.
    writeFile(legacyPath, QByteArray(4096, 'x'));

    migrate();

    // Stops the test when nothing was reported, because front() on an empty vector is undefined.
    ASSERT_EQ(reported.size(), 1u);
    try {
        std::rethrow_exception(reported.front());
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::storeLoadFailed);
    }
    // Has to come before openStore below, which would create the file and hide whether the failed
    // import left one.
    EXPECT_FALSE(factory.storeExists());
    EXPECT_EQ(storedGroup(), std::nullopt);
    EXPECT_TRUE(openStore(factory)) << "the first load creates an empty store";
    EXPECT_EQ(fileBytes(legacyPath), QByteArray(4096, 'x'));
}
