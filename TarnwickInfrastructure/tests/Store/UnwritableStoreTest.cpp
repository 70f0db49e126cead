/*
 * Opens and saves stores whose disk is full or read-only, and checks that reading goes on while
 * saves fail with the reason. Most tests fake the failing disk through the factory's disk access,
 * one caps the size of the database, and three mount a small file system of their own. The usual
 * path is to write one group while the disk is willing, switch the failure on, reopen, and try to
 * save another. A refused save drops its changes from the context, so a test that wants them saved
 * later has to add them again.
 */
#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreFiles.h"
#include "TarnwickInfrastructure/Store/StoreReadWorker.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// A disk that refuses the store's folder with `failure` while it is set, and behaves otherwise. Rights
// alone cannot make a folder read-only for every user (root writes through them), so the failure a
// read-only mount or a full disk gives is put in its place here; SQLite itself is then really opened
// read-only and refuses writes on its own.
struct SwitchableDisk
{
    // Shared, because the factory keeps a copy of the function made in access. Changing the number
    // through the test's member then also affects stores already open.
    std::shared_ptr<int> failure = std::make_shared<int>(0);

    StoreContainerFactory::DiskAccess access() const
    {
        // Zero means a willing disk; other values are the errno the error carries, from which the
        // reason for the refusal is taken. File creation is left alone, as the folder is made
        // ready first.
        return { [failure = failure](const QString& folder) {
                    if (*failure != 0)
                        throw FileSystemError(QStringLiteral("Couldn't create the folder"),
                            QFileInfo(folder).fileName(), QStringLiteral("refused"), *failure);
                    storefiles::makePrivateFolder(folder);
                },
            [](const QString& file) { return storefiles::createPrivateFile(file); } };
    }
};

// A new id each time, so an upsert of the result adds a row even when the name repeats.
AppGroupStoreEntity groupNamed(const QString& name)
{
    AppGroupStoreEntity group;
    group.id = QUuid::createUuid();
    group.name = name;
    return group;
}

class UnwritableStoreTest : public TempDirTest
{
protected:
    QString directory = path(QStringLiteral("data"));
    StoreContainerFactory factory = storeFactory(directory);
    SwitchableDisk disk;

    // Applies to the factory built above. Tests that assign a new factory later lose it and run
    // against the real disk, which the mount tests depend on.
    void SetUp() override { factory.setDiskAccess(disk.access()); }

    // A store on disk holding one group, written while the disk still took writes.
    AppGroupStoreEntity storeOneGroup()
    {
        const AppGroupStoreEntity group = groupNamed(QStringLiteral("Work"));
        auto container = openStore(factory);
        container->viewContext().upsert(group);
        // The save is asynchronous and is waited for here, so the group is on disk and the
        // container closed when the test goes on.
        test::run(container->save());
        return group;
    }

    int groupsOnDisk() const
    {
        // Reads the file over its own connection, so groups merely held in a context are not
        // counted.
        return rawScalar(factory.storeURL(), QStringLiteral("SELECT count(*) FROM \"AppGroup\"")).toInt();
    }

    // The error a save of one more group gives, or none when it is saved.
    static std::optional<PersistenceError> saveAnotherGroup(StoreContainer& container)
    {
        // Each call adds one new group. Errors other than PersistenceError are not caught and fail
        // the test.
        container.viewContext().upsert(groupNamed(QStringLiteral("Other")));
        try {
            test::run(container.save());
        } catch (const PersistenceError& error) {
            return error;
        }
        return std::nullopt;
    }
};

struct UnwritableCase
{
    const char* name;
    int failure;
    StoreWriteProblem problem;
    const char* message;
};

// Joins the fixture with the parameter, so each case gets a fresh folder and a disk that starts
// out willing.
class UnwritableStoreCases : public UnwritableStoreTest, public ::testing::WithParamInterface<UnwritableCase>
{
};

TEST_P(UnwritableStoreCases, TheStoreIsStillReadAndEverySaveSaysWhyItFails)
{
    const UnwritableCase& c = GetParam();
    // The store has to be made before the failure is set, or there would be no file to read.
    const AppGroupStoreEntity group = storeOneGroup();

    *disk.failure = c.failure;
    auto container = openStore(factory);
    ASSERT_TRUE(container) << "an unwritable store stopped the load";
    EXPECT_EQ(container->viewContext().fetch<AppGroupStoreEntity>(), std::vector { group });
    EXPECT_EQ(container->writeProblem(), c.problem);

    // Tried twice, since the first refusal must not leave a state in which the second seems to
    // succeed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::optional<PersistenceError> error = saveAnotherGroup(*container);
        ASSERT_TRUE(error) << "a save to an unwritable store passed for done";
        EXPECT_EQ(error->kind(), PersistenceError::Kind::storeNotWritable);
        EXPECT_EQ(error->writeProblem(), c.problem);
        EXPECT_EQ(error->message(), QString::fromUtf8(c.message));
    }
    EXPECT_FALSE(container->viewContext().hasChanges()) << "refused changes would be written by a later save";
    EXPECT_EQ(groupsOnDisk(), 1);

    // Wiping it for another account is refused before the store is closed: it still reads.
    if (c.problem == StoreWriteProblem::readOnly) {
        // The refusal must come before anything is closed or deleted; the fetch after it would
        // fail on a closed store.
        EXPECT_EQ(persistenceKind([&] { test::run(container->destroy()); }),
            PersistenceError::Kind::storeNotWritable);
        EXPECT_EQ(container->viewContext().fetch<AppGroupStoreEntity>(), std::vector { group });
    }
}

// ENOSPC maps to the full disk, while EROFS and EACCES both end as read-only with the same
// message. The function at the end names each test after its case instead of a number.
INSTANTIATE_TEST_SUITE_P(Store, UnwritableStoreCases,
    ::testing::Values(UnwritableCase { "diskFull", ENOSPC, StoreWriteProblem::diskFull,
                          "Changes can't be saved: the disk is full." },
        UnwritableCase { "readOnlyMount", EROFS, StoreWriteProblem::readOnly,
            "Changes can't be saved: the data folder is read-only." },
        UnwritableCase { "noRights", EACCES, StoreWriteProblem::readOnly,
            "Changes can't be saved: the data folder is read-only." }),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

TEST_F(UnwritableStoreTest, SavingWorksAgainOnceTheFolderTakesWrites)
{
    storeOneGroup();
    *disk.failure = EROFS;
    auto container = openStore(factory);
    int told = 0;
    // Set after the open, so the problem found while loading is not counted. The listener hears of
    // changes alone: the first refused save repeats the known reason and leaves told at 0, the
    // switch to a full disk makes it 1, and recovery makes it 2.
    container->setWriteProblemListener([&told] { ++told; });
    ASSERT_TRUE(saveAnotherGroup(*container));

    *disk.failure = ENOSPC;
    const std::optional<PersistenceError> stillFull = saveAnotherGroup(*container);
    ASSERT_TRUE(stillFull);
    EXPECT_EQ(stillFull->writeProblem(), StoreWriteProblem::diskFull) << "the reason did not follow the disk";
    EXPECT_EQ(told, 1);

    *disk.failure = 0;
    // The same container recovers without being reopened, so a save has to try the disk again
    // rather than trust the problem it remembers.
    EXPECT_EQ(saveAnotherGroup(*container), std::nullopt);
    EXPECT_EQ(container->writeProblem(), std::nullopt);
    EXPECT_EQ(told, 2);
    // Work and the last Other. The groups of the two refused saves were dropped and do not turn up
    // here.
    EXPECT_EQ(groupsOnDisk(), 2);
    EXPECT_EQ(container->viewContext().fetch<AppGroupStoreEntity>().size(), 2u);
}

TEST_F(UnwritableStoreTest, WithoutAStoreFileAnEmptyStoreInMemoryRefusesSaves)
{
    *disk.failure = EROFS;
    auto container = openStore(factory);
    ASSERT_TRUE(container);
    // With no file to read and none that can be made, the load still succeeds, with a store in
    // memory in its place.
    EXPECT_TRUE(container->viewContext().fetch<AppGroupStoreEntity>().empty());
    const std::optional<PersistenceError> error = saveAnotherGroup(*container);
    ASSERT_TRUE(error) << "changes kept only in memory passed for saved";
    EXPECT_EQ(error->writeProblem(), StoreWriteProblem::readOnly);
    // The refused save must not leave a file either, or the next start would take it for a real
    // store.
    EXPECT_FALSE(factory.storeExists());

    // Once the folder takes writes, the store is made on disk and the change saved there.
    *disk.failure = 0;
    EXPECT_EQ(saveAnotherGroup(*container), std::nullopt);
    // One, not two: the group refused earlier is gone, and the new one was written after the move
    // to disk.
    EXPECT_EQ(groupsOnDisk(), 1);
}

TEST_F(UnwritableStoreTest, AFullDiskWhileRunningRefusesTheSaveAndRecoversWithSpace)
{
    auto container = openStore(factory);
    // The page limit belongs to a connection, not to the file, so it must be set on the one the
    // container saves through.
    StoreConnection& db = container->viewContext().connection();
    const int pages = db.scalar(QStringLiteral("PRAGMA page_count")).toInt();
    // SQLite gives the very answer of a full disk when the file may not grow.
    db.exec(QStringLiteral("PRAGMA max_page_count = ") + QString::number(pages));
    // 64 KiB of text needs more pages than the store has free, so the save has to grow the file
    // and meets the limit.
    AppGroupStoreEntity big = groupNamed(QString(64 * 1024, u'x'));
    container->viewContext().upsert(big);
    try {
        test::run(container->save());
        FAIL() << "a save to a full disk passed for done";
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::storeNotWritable);
        EXPECT_EQ(error.message(), QStringLiteral("Changes can't be saved: the disk is full."));
    }
    EXPECT_EQ(container->writeProblem(), StoreWriteProblem::diskFull);

    db.exec(QStringLiteral("PRAGMA max_page_count = 1000000"));
    // Added again because the refused save took it out of the context.
    container->viewContext().upsert(big);
    test::run(container->save());
    EXPECT_EQ(container->writeProblem(), std::nullopt);
    EXPECT_EQ(groupsOnDisk(), 1);
}

TEST_F(UnwritableStoreTest, OtherSaveFailuresKeepTheirOwnError)
{
    auto container = openStore(factory);
    // A missing table is a fault of the database, not of the disk. The save must pass the SqlError
    // on as it is and report no write problem, or the user would be told about a disk that works.
    container->viewContext().connection().exec(QStringLiteral("DROP TABLE \"AppGroup\""));
    container->viewContext().upsert(groupNamed(QStringLiteral("Work")));
    EXPECT_THROW(test::run(container->save()), SqlError);
    EXPECT_EQ(container->writeProblem(), std::nullopt);
}

TEST_F(UnwritableStoreTest, AStoreReadWithoutItsCompanionsKeepsItsPathReservedCharacters)
{
    // A folder SQLite cannot even keep its shared-memory file in is read through a file URI.
    directory = path(QStringLiteral("a #1?x=y% folder"));
    // In a URI, # starts a fragment, ? a query and % an escape, so an unescaped path would be cut
    // short or decoded into another file.
    factory = storeFactory(directory);
    const AppGroupStoreEntity group = storeOneGroup();
    // An immutable connection reads the main file and takes no notice of the write-ahead log. The
    // checkpoint moves the saved group into the main file first; without it the group could be
    // missing below.
    openStore(factory)->viewContext().connection().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));

    StoreConnection immutable(factory.storeURL(), StoreConnection::Access::immutable);
    EXPECT_EQ(immutable.scalar(QStringLiteral("SELECT name FROM \"AppGroup\"")).toString(), group.name);
    EXPECT_THROW(immutable.exec(QStringLiteral("DELETE FROM \"AppGroup\"")), SqlError);
}

// A file system of its own for one test, mounted where the system lets this process do so: in a mount
// namespace of its own, so nothing outside the test sees it. Unmounted when it goes.
class ScratchMount
{
public:
    // Tries to set up the mount and records the reason when the system refuses, so the test can
    // skip itself instead of failing. The order matters: the process needs its own namespace
    // before it mounts anything.
    ScratchMount(const QString& folder, const char* options)
        : m_point(QFile::encodeName(folder))
    {
        // A new namespace can still pass mounts on to the one it came from. Making the whole tree
        // private stops that, and so has to precede the mount below.
        if (::unshare(CLONE_NEWNS) != 0
            || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            // errno is read at once, before another call can overwrite it.
            m_why = std::strerror(errno);
            return;
        }
        QDir().mkpath(folder);
        if (::mount("tmpfs", m_point.constData(), "tmpfs", 0, options) != 0) {
            m_why = std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~ScratchMount()
    {
        // Nothing to undo when the setup stopped early. MNT_DETACH lets the mount go even while a
        // file in it is still open.
        if (m_mounted)
            ::umount2(m_point.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool isMounted() const { return m_mounted; }
    const std::string& whyNot() const { return m_why; }
    // Changes the existing mount in place, so the files stay. Linux refuses this while a file on
    // it is open for writing, so the store has to be closed first.
    bool makeReadOnly() const
    {
        return ::mount(nullptr, m_point.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray m_point;
    bool m_mounted = false;
    std::string m_why;
};

// SQLite cannot even keep its shared-memory file on a read-only file system.
TEST_F(UnwritableStoreTest, AStoreOnAReadOnlyMountIsReadAndRefusesSaves)
{
    const ScratchMount mount(path(QStringLiteral("mount")), "mode=0700");
    if (!mount.isMounted())
        GTEST_SKIP() << "no file system of its own here (" << mount.whyNot()
                     << "); the failing disk of the tests above stands for it";
    // A new factory without the switchable disk: here the refusal comes from the file system
    // itself.
    factory = storeFactory(path(QStringLiteral("mount/data")));
    const AppGroupStoreEntity group = storeOneGroup();
    ASSERT_TRUE(mount.makeReadOnly()) << std::strerror(errno);

    auto container = openStore(factory);
    ASSERT_TRUE(container) << "a store on a read-only mount stopped the load";
    EXPECT_EQ(container->viewContext().fetch<AppGroupStoreEntity>(), std::vector { group });
    EXPECT_EQ(container->writeProblem(), StoreWriteProblem::readOnly);
    const std::optional<PersistenceError> error = saveAnotherGroup(*container);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), QStringLiteral("Changes can't be saved: the data folder is read-only."));
}

TEST_F(UnwritableStoreTest, TheReadWorkerReadsAStoreOnAReadOnlyMount)
{
    const ScratchMount mount(path(QStringLiteral("mount")), "mode=0700");
    if (!mount.isMounted())
        GTEST_SKIP() << "no file system of its own here (" << mount.whyNot() << ")";
    factory = storeFactory(path(QStringLiteral("mount/data")));
    storeOneGroup();
    ASSERT_TRUE(mount.makeReadOnly()) << std::strerror(errno);

    // As the program runs it: the main context open on the store, the worker reading beside it.
    auto container = openStore(factory);
    ASSERT_TRUE(container);
    // Made after the mount, because a thread takes over the mount namespace of the thread that
    // starts it; one started earlier would not see the store.
    StoreReadWorker worker;
    const auto countGroups = [](QFuture<int> future) -> QCoro::Task<int> { co_return co_await future; };
    // Starts at a value no count can give, so a read that never delivered is not taken for an
    // empty table.
    int groups = -1;
    EXPECT_NO_THROW(
        groups = test::run(countGroups(worker.run<int>(factory.storeURL(), [](StoreConnection& c) {
            return c.scalar(QStringLiteral("SELECT count(*) FROM \"AppGroup\"")).toInt();
        }))));
    EXPECT_EQ(groups, 1);
    // The one file is the store. A log or shared-memory file left beside it would raise the count.
    EXPECT_EQ(QDir(path(QStringLiteral("mount/data"))).entryList(QDir::Files).size(), 1)
        << "reading left files beside the store";
}

TEST_F(UnwritableStoreTest, AReallyFullDiskRefusesTheSaveAndTakesItOnceSpaceIsFreed)
{
    // Two megabytes hold a new store and are quickly filled.
    const ScratchMount mount(path(QStringLiteral("mount")), "mode=0700,size=2m");
    if (!mount.isMounted())
        GTEST_SKIP() << "no file system of its own here (" << mount.whyNot()
                     << "); the failing disk of the tests above stands for it";
    factory = storeFactory(path(QStringLiteral("mount/data")));
    // Opened before the disk is filled, so the failure strikes a running store and not its
    // creation.
    auto container = openStore(factory);
    const QString filler = path(QStringLiteral("mount/filler"));
    {
        QFile file(filler);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        // Writes until a block no longer fits. The flush is needed because QFile buffers: without
        // it the full disk could go unnoticed until the file is closed.
        while (file.write(block) == block.size() && file.flush()) { }
    }

    // At 256 KiB the group is four times the filler's block, so it cannot fit in the gap that was
    // too small for one more block.
    container->viewContext().upsert(groupNamed(QString(256 * 1024, u'x')));
    std::optional<PersistenceError> error;
    try {
        test::run(container->save());
    } catch (const PersistenceError& e) {
        error = e;
    }
    ASSERT_TRUE(error) << "a save to a full disk passed for done";
    EXPECT_EQ(error->message(), QStringLiteral("Changes can't be saved: the disk is full."));
    EXPECT_EQ(container->writeProblem(), StoreWriteProblem::diskFull);

    // Frees the space while the container stays open; the next save must go through on the same
    // connection and clear the problem.
    ASSERT_TRUE(QFile::remove(filler));
    EXPECT_EQ(saveAnotherGroup(*container), std::nullopt);
    EXPECT_EQ(container->writeProblem(), std::nullopt);
}

} // namespace
