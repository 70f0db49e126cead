/*
 * Checks importing a store file into the place of another store. A good import carries over the
 * rows, including those still in the source's write-ahead log, and leaves the source file as it
 * was. A refused import must throw a storeLoadFailed error and leave the target's bytes and folder
 * listing unchanged. Tests fill a source through one factory, import it through another, and read
 * the group names back.
 */
#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/AppGroupStoreEntity.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

class ImportTest : public TempDirTest
{
protected:
    StoreContainerFactory source = storeFactory(path(QStringLiteral("Tarnwick")));
    StoreContainerFactory target = storeFactory(path(QStringLiteral("Target/app")));

    static void addGroup(StoreContainer& container, const QString& name)
    {
        AppGroupStoreEntity group;
        group.id = QUuid::createUuid();
        group.name = name;
        container.viewContext().upsert(group);
        container.viewContext().save();
    }

    // Opens the store through the factory for each call, so a test can read the target after an
    // import without holding a container itself.
    static QStringList groupNames(StoreContainerFactory& factory)
    {
        QStringList names;
        for (const auto& group : openStore(factory)->viewContext().fetch<AppGroupStoreEntity>())
            names << group.name.value_or(QString());
        return names;
    }

    // FAIL leaves the function when nothing is thrown, and an exception of another type escapes
    // and fails the test. Only the end of the details is compared, so text in front of it may
    // vary.
    void expectRefused(const QString& sourcePath)
    {
        try {
            target.importStore(sourcePath);
            FAIL() << "import should be refused";
        } catch (const PersistenceError& error) {
            EXPECT_EQ(error.kind(), PersistenceError::Kind::storeLoadFailed);
            EXPECT_TRUE(error.details().endsWith(
                QStringLiteral("The store to import can't be opened with this model")));
        }
    }

    QStringList targetFolderEntries() const
    {
        // Hidden files are listed as well, so a leftover can't go unnoticed because of its name.
        return QDir(QFileInfo(target.storeURL()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

TEST_F(ImportTest, CopiesTheStoreAndLeavesTheSourceAsItWas)
{
    // The container is a temporary released at the end of this statement, before the bytes used
    // for the comparison are read.
    addGroup(*openStore(source), QStringLiteral("legacy"));
    const QByteArray sourceBytes = fileBytes(source.storeURL());

    target.importStore(source.storeURL());

    EXPECT_EQ(groupNames(target), QStringList { QStringLiteral("legacy") });
    EXPECT_EQ(fileBytes(source.storeURL()), sourceBytes);
    EXPECT_FALSE(QFileInfo::exists(source.storeURL() + QStringLiteral("-wal")));
}

TEST_F(ImportTest, IncludesWhatTheWriteAheadLogHolds)
{
    auto live = openStore(source); // kept open: the row stays in the log, not in the main file
    addGroup(*live, QStringLiteral("only in the log"));
    // Confirms the premise: with an empty log the test would pass even if the import copied just
    // the main file.
    ASSERT_TRUE(QFileInfo(source.storeURL() + QStringLiteral("-wal")).size() > 0);

    target.importStore(source.storeURL());

    EXPECT_EQ(groupNames(target), QStringList { QStringLiteral("only in the log") });
}

TEST_F(ImportTest, RefusesWhatIsNotAStoreAndLeavesTheTargetIntact)
{
    addGroup(*openStore(target), QStringLiteral("current"));
    const QByteArray targetBytes = fileBytes(target.storeURL());
    const QStringList entries = targetFolderEntries();

    QDir().mkpath(path(QStringLiteral("bad")));
    const QString garbage = path(QStringLiteral("bad/garbage.sqlite"));
    writeFile(garbage, QByteArray(8192, '\x5a'));
    // SQLite opens a zero-length file as a valid empty database, so a successful open alone is not
    // enough to accept a store.
    const QString empty = path(QStringLiteral("bad/empty.sqlite"));
    writeFile(empty, QByteArray());
    const QString foreign = path(QStringLiteral("bad/foreign.sqlite"));
    // A sound database, but with a table that isn't part of the model.
    rawExec(foreign, QStringLiteral("CREATE TABLE \"Other\" (\"x\" TEXT)"));
    auto newerFactory = storeFactory(path(QStringLiteral("newer")));
    openStore(newerFactory);
    // The tables are the right ones here; only the schema version is changed, to 42.
    rawExec(newerFactory.storeURL(), QStringLiteral("PRAGMA user_version = 42"));

    // All five sources run against the same target, so each refusal must leave it fit for the next
    // one.
    for (const QString& bad :
        { garbage, empty, foreign, newerFactory.storeURL(), path(QStringLiteral("missing.sqlite")) }) {
        SCOPED_TRACE(bad.toStdString());
        expectRefused(bad);
        EXPECT_EQ(fileBytes(target.storeURL()), targetBytes);
        EXPECT_EQ(targetFolderEntries(), entries) << "no staging file is left behind";
    }
    EXPECT_EQ(groupNames(target), QStringList { QStringLiteral("current") });
}

TEST_F(ImportTest, CreatesTheMissingTargetFolder)
{
    openStore(source);
    // None of the three nested folders exists yet, so the import has to create the whole path.
    auto deep = storeFactory(path(QStringLiteral("a/b/c")));
    deep.importStore(source.storeURL());
    EXPECT_TRUE(deep.storeExists());
}
