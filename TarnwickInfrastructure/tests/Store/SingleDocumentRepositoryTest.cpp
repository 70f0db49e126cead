/*
 * Saves, rereads and sets aside a document that is kept as one row of the TimeLimits table. The
 * repository works through a persistence service whose container must be loaded first; the fixture
 * does that and also reaches the same container directly, to plant rows the repository would not
 * write itself. Time comes from a manual clock, which makes the stored time and the names of the
 * files set aside predictable.
 */
#include "TarnwickInfrastructure/Store/SingleDocumentRepository.h"

#include "StoreTestSupport.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickInfrastructure/Store/TimeLimitsStoreEntity.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

class SingleDocumentTest : public TempDirTest
{
protected:
    // This moment reappears in the expected file names as 20270310T100000Z.
    ManualClock clock { QDateTime(QDate(2027, 3, 10), QTime(10, 0), Qt::UTC) };
    // Declared in order of use: the persistence service is built from the factory, and the
    // repository from the service and the clock.
    StoreContainerFactory factory = storeFactory(path(QStringLiteral("store")));
    PersistenceService persistence { factory };
    SingleDocumentRepository<TimeLimitsStoreEntity> documents { persistence, clock,
        QStringLiteral("time-limit") };

    SingleDocumentTest() { persistence.loadContainerIfNeeded(); }

    // viewContext belongs to the concrete store container, hence the cast. It relies on the load
    // done in the constructor.
    StoreContext& context()
    {
        return std::dynamic_pointer_cast<StoreContainer>(persistence.container())->viewContext();
    }
    qint64 rowCount()
    {
        return context()
            .connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM \"TimeLimits\""))
            .toLongLong();
    }
};

} // namespace

TEST_F(SingleDocumentTest, TheDocumentComesBackByteForByteInOneRowThatKeepsItsId)
{
    EXPECT_EQ(documents.fetchRow(), std::nullopt);
    const QByteArray first = R"({"limits":[],"days":[],"pending":{}})";
    documents.saveDocument(first);
    const auto stored = documents.fetchRow();
    ASSERT_TRUE(stored && stored->id);
    EXPECT_EQ(stored->stateJSON, first);
    EXPECT_EQ(stored->updatedAt, clock.now());

    // Moves the time on so that the second save must write a new updatedAt; with the clock still,
    // an old time left in place would pass.
    clock.advance(60);
    const QByteArray second = "{\"limits\":[1]}";
    documents.saveDocument(second);
    const auto again = documents.fetchRow();
    EXPECT_EQ(rowCount(), 1);
    // The same id and a count of one show that the save updates the row instead of replacing it.
    EXPECT_EQ(again->id, stored->id);
    EXPECT_EQ(again->stateJSON, second);
    EXPECT_EQ(again->updatedAt, clock.now());

    // A row an earlier version left without an id gets one, and stays the only row.
    context().deleteAll<TimeLimitsStoreEntity>();
    // Neither id nor time is set. The save that follows has to find this row without an id to go
    // by, or the table would end with two.
    context().insert(TimeLimitsStoreEntity { std::nullopt, first, std::nullopt });
    context().save();
    documents.saveDocument(second);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(documents.fetchRow()->id);
}

TEST_F(SingleDocumentTest, ACorruptDocumentIsReadBackUntouchedAndSetAsideWhole)
{
    // JSON cut off in the middle of a key, so it cannot be parsed.
    const QByteArray corrupt = "{\"limits\":[{\"id\":\"5e0f\",\"min";
    const QUuid id = QUuid::createUuid();
    context().insert(TimeLimitsStoreEntity { id, corrupt, clock.now() });
    context().save();

    // The repository hands the document on as stored; whoever reads it refuses it, and nothing is lost.
    EXPECT_EQ(documents.fetchRow()->stateJSON, corrupt);
    const QString aside = documents.setAside(corrupt);
    // The clock has not moved, so both calls arrive at the same file name. The second must take
    // the suffix -2 rather than overwrite the first copy.
    const QString again = documents.setAside(corrupt);
    EXPECT_EQ(fileBytes(aside), corrupt);
    EXPECT_EQ(fileBytes(again), corrupt);
    EXPECT_EQ(QFileInfo(aside).fileName(), QStringLiteral("TimeLimits-unreadable-20270310T100000Z.json"));
    EXPECT_EQ(QFileInfo(again).fileName(), QStringLiteral("TimeLimits-unreadable-20270310T100000Z-2.json"));
    EXPECT_EQ(QFileInfo(aside).absolutePath(), QFileInfo(factory.storeURL()).absolutePath());
    // The copy holds the user's data, so neither the group nor others may read it.
    EXPECT_EQ(QFileInfo(aside).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // Setting aside copies: the row keeps its content and id.
    EXPECT_EQ(documents.fetchRow()->stateJSON, corrupt);
    EXPECT_EQ(documents.fetchRow()->id, id);
}

TEST(SingleDocumentAside, AStoreWithoutAFolderRefusesWithTheDocumentsOwnText)
{
    QTemporaryDir dir;
    ManualClock clock;
    // A store in memory has no folder in which a copy could be put.
    StoreContainerFactory factory = storeFactory(dir.filePath(QStringLiteral("store")), true);
    PersistenceService persistence(factory);
    persistence.loadContainerIfNeeded();
    SingleDocumentRepository<TimeLimitsStoreEntity> documents(
        persistence, clock, QStringLiteral("time-limit"));
    try {
        documents.setAside("{");
        FAIL();
    } catch (const PersistenceError& error) {
        EXPECT_EQ(error.kind(), PersistenceError::Kind::saveFailed);
        // The reason sits in the underlying error; the outer one says only that saving failed. The
        // text includes the label given to the repository, here time-limit.
        const auto detailed = asAppDetailedError(error.underlyingError());
        EXPECT_EQ(detailed->details(),
            QStringLiteral(
                "TimeLimitsSetAside (TimeLimits 0): The unreadable time-limit document could not be "
                "kept aside: the store has no folder"));
    }

    // A folder passed in explicitly replaces the store's own, so the same store in memory can now
    // set a document aside. Neither level of the path exists yet, so both have to be created.
    SingleDocumentRepository<TimeLimitsStoreEntity> elsewhere(
        persistence, clock, QStringLiteral("time-limit"), dir.filePath(QStringLiteral("aside/deeper")));
    EXPECT_EQ(fileBytes(elsewhere.setAside("{")), QByteArray("{"));
}
