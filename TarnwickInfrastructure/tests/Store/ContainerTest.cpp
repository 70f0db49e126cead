/*
 * Runs the store container against real SQLite files in a temporary folder, from first creation
 * through reopening, destruction and export to file permissions. The tests get a container from a
 * factory, change it either through its view context or through the owner calls, then check the
 * outcome by another route: a second container, a raw query on the file path, or the file's mode
 * bits. Nothing is on disk until a container is opened, and several tests depend on that starting
 * state.
 */
#include "StoreTestSupport.h"
#include "TarnwickAuth/ProfilePictureRules.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/AppMetadataStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// The store folder is named here but not created, so a test can later assert that it still does
// not exist. The order of the members matters: the factory is built from the directory, which must
// be initialised first.
class ContainerTest : public TempDirTest
{
protected:
    QString directory = path(QStringLiteral("Support/com.tarnwick.Tarnwick-Mac"));
    StoreContainerFactory factory = storeFactory(directory);

    // The second and fourth fields are filled in on purpose: the owner round trip expects neither
    // of these values to come back from the store.
    const Account ana { QUuid::createUuid(), QStringLiteral("ana"), QStringLiteral("ana@example.com"),
        QStringLiteral("x") };
    const Account ben { QUuid::createUuid(), QStringLiteral("ben"), QStringLiteral("ben@example.com"),
        QStringLiteral("y") };
};

// Sets the process's file-creation mask for the life of the object.
class UmaskScope
{
public:
    // umask() returns the old mask while setting the new one, so a single call gives the
    // destructor what it has to restore.
    explicit UmaskScope(mode_t mask)
        : m_previous(::umask(mask))
    { }
    ~UmaskScope() { ::umask(m_previous); }

private:
    mode_t m_previous;
};

// Uses lstat, so a symbolic link would report its own mode and not its target's. A missing file
// gives 0, which fails a comparison with 0600 or 0700 instead of passing by accident.
mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Drops the file type bits and keeps the permissions: a regular file's 0100600 becomes 0600.
    return info.st_mode & 07777;
}

// Commits one row under a fresh id, so a second call on the same store still has something new to
// write and brings the write-ahead log into use.
void writeSomething(StoreContainer& container)
{
    AppGroupStoreEntity group;
    group.id = QUuid::createUuid();
    group.name = QStringLiteral("Work");
    container.viewContext().upsert(group);
    test::run(container.save());
}

} // namespace

TEST_F(ContainerTest, CreatesTheStoreFileAndItsFolderInWriteAheadLogMode)
{
    EXPECT_EQ(factory.storeURL(), directory + QStringLiteral("/tarnwick_mac_data.sqlite"));
    // Building a factory touches no file; the store appears when the container is opened.
    EXPECT_FALSE(factory.storeExists());

    auto container = openStore(factory);
    ASSERT_TRUE(container);
    EXPECT_TRUE(factory.storeExists());
    EXPECT_EQ(container->storeFilePath(), factory.storeURL());
    EXPECT_EQ(container->viewContext().connection().scalar(QStringLiteral("PRAGMA journal_mode")).toString(),
        QStringLiteral("wal"));
}

TEST_F(ContainerTest, DataSurvivesClosingAndReopening)
{
    AppGroupStoreEntity group;
    group.id = QUuid::createUuid();
    group.name = QStringLiteral("Work");
    {
        // The inner block releases the first container before the second open, so the row has to
        // come from disk and not from a context that is still alive.
        auto container = openStore(factory);
        container->viewContext().upsert(group);
        test::run(container->save());
    }
    auto reopened = openStore(factory);
    EXPECT_EQ(reopened->viewContext().fetch<AppGroupStoreEntity>(), std::vector { group });
}

TEST_F(ContainerTest, SaveWithoutChangesWritesNothing)
{
    auto container = openStore(factory);
    const auto before = container->viewContext().connection().scalar(QStringLiteral("PRAGMA data_version"));
    test::run(container->save());
    EXPECT_FALSE(container->viewContext().hasChanges());
    // Counted through the file path, independently of what the container's own context believes.
    EXPECT_EQ(rawScalar(factory.storeURL(), QStringLiteral("SELECT count(*) FROM \"AppGroup\"")).toInt(), 0);
    EXPECT_EQ(container->viewContext().connection().scalar(QStringLiteral("PRAGMA data_version")), before);
}

TEST_F(ContainerTest, DestroyDeletesTheFilesAndANewStoreStartsEmpty)
{
    auto container = openStore(factory);
    test::run(container->saveAppMetadata(ana));
    test::run(container->destroy());

    EXPECT_FALSE(factory.storeExists());
    // SQLite keeps the log and its shared-memory index beside the database under these two
    // suffixes, so destroying a store has to remove three names, not one.
    EXPECT_FALSE(QFileInfo::exists(factory.storeURL() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(factory.storeURL() + QStringLiteral("-shm")));
    EXPECT_THROW(test::run(container->fetchAppMetadata()), SqlError) << "a destroyed container is unusable";

    // The same factory can build again after a destroy, and the owner saved above must not
    // reappear.
    auto fresh = openStore(factory);
    EXPECT_EQ(test::run(fresh->fetchAppMetadata()), std::nullopt);
}

TEST_F(ContainerTest, InMemoryStoreWritesNothingToDisk)
{
    auto memoryFactory = storeFactory(directory, true);
    auto container = openStore(memoryFactory);
    test::run(container->saveAppMetadata(ana));
    EXPECT_TRUE(test::run(container->fetchAppMetadata()));
    EXPECT_FALSE(memoryFactory.storeExists());
    // The memory factory is given the same folder as the disk tests, so this shows that not even
    // the folder gets created.
    EXPECT_FALSE(QFileInfo::exists(directory));
    EXPECT_EQ(container->storeFilePath(), std::nullopt);

    // Opened while the first container is still alive: two in-memory stores from one factory share
    // no data.
    auto another = openStore(memoryFactory);
    EXPECT_EQ(test::run(another->fetchAppMetadata()), std::nullopt);
}

TEST_F(ContainerTest, UnknownModelFailsToLoad)
{
    StoreContainerFactory missing(QStringLiteral("NoSuchModel"), QStringLiteral("x"), directory, true, false);
    // Caught by hand because the kind and the text are both checked. FAIL() covers the case where
    // nothing is thrown.
    try {
        missing.makeContainer();
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::storeLoadFailed);
        EXPECT_TRUE(error.details().endsWith(QStringLiteral("Failed to load the NoSuchModel model")));
    }
    EXPECT_FALSE(QFileInfo::exists(directory));
}

TEST_F(ContainerTest, UnwritableFolderIsAFileSystemError)
{
    // A plain file sits where a parent folder is needed, so creating "blocker/inner" fails even
    // for a user whom permission bits would not stop.
    writeFile(path(QStringLiteral("blocker")), "not a folder");
    auto blocked = storeFactory(path(QStringLiteral("blocker/inner")));
    EXPECT_THROW(blocked.makeContainer(), FileSystemError);

    // What the program falls back on after a wipe: an empty, working store that touches no file.
    auto empty = std::dynamic_pointer_cast<StoreContainer>(blocked.makeEmptyContainer());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->storeFilePath(), std::nullopt);
    test::run(empty->saveAppMetadata(ana));
    const auto metadata = test::run(empty->fetchAppMetadata());
    // The metadata and the account inside it can each be absent, so both are tested before the
    // dereference below.
    ASSERT_TRUE(metadata && metadata->account);
    EXPECT_EQ(metadata->account->id, ana.id);
}

TEST_F(ContainerTest, OwnerRoundTrip)
{
    auto container = openStore(factory);
    EXPECT_EQ(test::run(container->fetchAppMetadata()), std::nullopt);

    const AppMetadata saved = test::run(container->saveAppMetadata(ana));
    // Only the id and the email survive the trip. The name "ana" comes back empty, and the "x" in
    // the last field is replaced by the default avatar path.
    const Account expected { ana.id, QString(), ana.email, ProfilePictureRules::defaultAvatarPath() };
    EXPECT_EQ(saved, AppMetadata { expected });
    EXPECT_EQ(test::run(container->fetchAppMetadata()), AppMetadata { expected });
    EXPECT_EQ(test::run(openStore(factory)->fetchAppMetadata()), AppMetadata { expected })
        << "another connection sees it";
}

TEST_F(ContainerTest, SavingAnOwnerReplacesTheOneOwnerRow)
{
    auto container = openStore(factory);
    test::run(container->saveAppMetadata(ana));
    test::run(container->saveAppMetadata(ben));

    // Reads the rows themselves, since fetchAppMetadata() returns a single result and would hide a
    // leftover row for ana.
    const auto rows = container->viewContext().fetch<AppMetadataStoreEntity>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().currentUserId, ben.id);
    EXPECT_EQ(test::run(container->fetchAppMetadata())->account->id, ben.id);
}

TEST_F(ContainerTest, NewestOwnerRowWinsInAStoreHoldingSeveral)
{
    auto container = openStore(factory);
    StoreContext& context = container->viewContext();
    // Rows go in through the context because saveAppMetadata() would keep just one. The ids are
    // random and say nothing about age; ben counts as newest by being inserted last.
    for (const Account& account : { ana, ben }) {
        AppMetadataStoreEntity row;
        row.id = QUuid::createUuid();
        row.currentUserId = account.id;
        row.currentUserEmail = account.email;
        context.insert(row);
    }
    context.save();
    EXPECT_EQ(test::run(container->fetchAppMetadata())->account->id, ben.id);
}

TEST_F(ContainerTest, OwnerRowMissingIdOrEmailGivesMetadataWithoutAccount)
{
    auto container = openStore(factory);
    AppMetadataStoreEntity row;
    row.id = QUuid::createUuid();
    // The email stays unset. The result is then metadata with no account, which differs from the
    // nullopt returned when there is no row at all.
    row.currentUserId = ana.id;
    container->viewContext().insert(row);
    container->viewContext().save();
    EXPECT_EQ(test::run(container->fetchAppMetadata()), AppMetadata {});

    // A stored id that is not a UUID counts as absent.
    rawExec(factory.storeURL(),
        QStringLiteral(
            "UPDATE \"AppMetadata\" SET \"currentUserId\" = 'garbage', \"currentUserEmail\" = 'a@b.c'"));
    // The email is now present, so the bad id alone must be what removes the account. The open
    // container also has to notice a change made outside it.
    EXPECT_EQ(test::run(container->fetchAppMetadata()), AppMetadata {});
}

TEST_F(ContainerTest, ExportWritesAStandaloneCopyAndKeepsTheStoreUsable)
{
    auto container = openStore(factory);
    test::run(container->saveAppMetadata(ana));
    const QString copy = path(QStringLiteral("export/copy.sqlite"));
    QDir().mkpath(path(QStringLiteral("export")));
    // The target already exists and is not a database, so the export has to replace it rather than
    // open it or refuse.
    writeFile(copy, "old contents");

    test::run(container->exportStore(copy));

    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-wal")));
    // In "delete" mode the copy needs no log file beside it, so this one file can be moved on its
    // own.
    EXPECT_EQ(rawScalar(copy, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    EXPECT_EQ(rawScalar(copy, QStringLiteral("SELECT \"currentUserEmail\" FROM \"AppMetadata\"")).toString(),
        ana.email);
    EXPECT_TRUE(test::run(container->fetchAppMetadata()));

    auto memoryFactory = storeFactory(directory, true);
    auto memory = openStore(memoryFactory);
    EXPECT_EQ(persistenceKind([&] { test::run(memory->exportStore(copy)); }),
        PersistenceError::Kind::noContainerLoaded);
}

// The store holds the owner's address: nobody else may read its folder or files, whatever the umask.
TEST_F(ContainerTest, TheStoreIsThisUsersOnlyUnderAPermissiveUmask)
{
    // A mask of 0 removes no bits, so a file requested with 0666 would really get 0666. The tight
    // modes below must therefore come from the store itself. The mask has to be set before the
    // store is opened.
    const UmaskScope permissive(0);
    auto container = openStore(factory);
    writeSomething(*container);
    const QString copy = path(QStringLiteral("copy.sqlite"));
    test::run(container->exportStore(copy));

    EXPECT_EQ(modeOf(directory), mode_t(0700));
    // Checked while the container is open, because SQLite normally removes the log and its index
    // when the last connection closes.
    for (const QString& suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") }) {
        ASSERT_TRUE(QFileInfo::exists(factory.storeURL() + suffix)) << suffix.toStdString();
        EXPECT_EQ(modeOf(factory.storeURL() + suffix), mode_t(0600)) << suffix.toStdString();
    }
    EXPECT_EQ(modeOf(copy), mode_t(0600));
}

TEST_F(ContainerTest, WiderRightsFoundAtOpenAreTightened)
{
    const UmaskScope permissive(0);
    {
        auto container = openStore(factory);
        writeSomething(*container);
    }
    // Not a database file, yet it lies in the store's folder and must be tightened as well.
    const QString setAside = directory + QStringLiteral("/TimeLimits-unreadable-20270115T120000Z.json");
    writeFile(setAside, "{}");
    const QString elsewhere = path(QStringLiteral("shared.txt"));
    writeFile(elsewhere, "not the store's");
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
    // chmod follows links, so a plain pass over the folder's entries would turn the outside file's
    // 0644 into 0600.
    ASSERT_TRUE(QFile::link(elsewhere, directory + QStringLiteral("/link.txt")));
    ASSERT_EQ(::chmod(QFile::encodeName(directory).constData(), 0777), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(factory.storeURL()).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(setAside).constData(), 0644), 0);

    // Opening is what repairs the modes; the write after it makes sure a log file exists to be
    // checked.
    auto reopened = openStore(factory);
    writeSomething(*reopened);

    EXPECT_EQ(modeOf(directory), mode_t(0700));
    EXPECT_EQ(modeOf(factory.storeURL()), mode_t(0600));
    EXPECT_EQ(modeOf(factory.storeURL() + QStringLiteral("-wal")), mode_t(0600));
    EXPECT_EQ(modeOf(setAside), mode_t(0600));
    // A link is not followed out of the folder.
    EXPECT_EQ(modeOf(elsewhere), mode_t(0644));
}
