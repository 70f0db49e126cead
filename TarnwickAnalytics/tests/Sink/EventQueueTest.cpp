/*
 * Checks the event queue mainly through the file it leaves behind: trimming at capacity,
 * unreadable content, rewriting on each change and access rights. Tests fill the file through a
 * queue or by writing bytes directly, then compare the queue's answers with the names parsed from
 * disk. The last two tests cover a queue without a file and the default folder.
 */
#include "SinkFixture.h"
#include "TarnwickAnalytics/PendingInstallDeletions.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>

using namespace tarnwick;

namespace {

class QueueTest : public test::TempDirTest
{
protected:
    QString file() const { return analyticsQueuePath(tempDir.path()); }
    // Parses the file directly instead of asking a queue, so it shows what was really written. A
    // missing file or one that holds no JSON array gives an empty list.
    QStringList namesOnDisk() const
    {
        QStringList names;
        for (const auto& value : QJsonDocument::fromJson(readFile(file())).array())
            names.append(value.toObject().value(QStringLiteral("name")).toString());
        return names;
    }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be
    // noticed.
    QStringList folderEntries() const
    {
        return QDir(QFileInfo(file()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    }
};

} // namespace

TEST_F(QueueTest, TrimsTheOldestRecordsAtCapacity)
{
    // The full file is written in one go because each append rewrites the whole file, which would
    // mean 2000 rewrites here.
    QList<AnalyticsEventRecord> full;
    for (int i = 0; i < 2000; ++i)
        full.append(makeRecord(QStringLiteral("e%1").arg(i)));
    // QFile does not create missing folders, so the parent has to exist before open.
    QDir().mkpath(QFileInfo(file()).absolutePath());
    QFile out(file());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(analyticsRecordsJson(full));
    out.close();
    AnalyticsEventQueue queue(file(), 2000);
    EXPECT_EQ(queue.count(), 2000);
    // append returns the count after trimming. The 2001st record pushes out e0, so the count stays
    // 2000 and e1 becomes the oldest.
    EXPECT_EQ(queue.append(makeRecord(QStringLiteral("last"))), 2000);
    const auto oldest = queue.peek(1);
    EXPECT_EQ(oldest.at(0).name, u"e1");
    const QStringList disk = namesOnDisk();
    EXPECT_EQ(disk.size(), 2000);
    EXPECT_EQ(disk.first(), u"e1");
    EXPECT_EQ(disk.last(), u"last");
}

TEST_F(QueueTest, AFileBeyondCapacityLoadsWholeAndTrimsOnTheNextAppend)
{
    {
        AnalyticsEventQueue large(file(), 10);
        for (int i = 0; i < 6; ++i)
            large.append(makeRecord(QStringLiteral("e%1").arg(i)));
    }
    AnalyticsEventQueue small(file(), 4);
    // Loading keeps all 6 records despite the capacity of 4. The append makes 7, and the three
    // oldest, e0 to e2, go at once.
    EXPECT_EQ(small.count(), 6);
    EXPECT_EQ(small.append(makeRecord(QStringLiteral("new"))), 4);
    EXPECT_EQ(namesOnDisk(),
        (QStringList {
            QStringLiteral("e3"), QStringLiteral("e4"), QStringLiteral("e5"), QStringLiteral("new") }));
}

TEST_F(QueueTest, AMalformedFileLoadsAsEmptyAndIsReplacedByTheNextWrite)
{
    QDir().mkpath(QFileInfo(file()).absolutePath());
    const QByteArray good = analyticsRecordsJson({ makeRecord(QStringLiteral("kept")) });
    // Three kinds of damage: text that breaks off, valid JSON that is not an array, and an array
    // whose second record has nothing but a name. For the last, the closing bracket is cut off so
    // another object can be joined on.
    const QByteArray broken[] = {
        QByteArray("[{\"name\":"), QByteArray("{}"),
        good.left(good.size() - 1) + ",{\"name\":\"x\"}]", // one unreadable record spoils the file
    };
    for (const QByteArray& content : broken) {
        QFile out(file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(content);
        out.close();
        AnalyticsEventQueue queue(file(), 2000);
        EXPECT_EQ(queue.count(), 0);
        EXPECT_EQ(readFile(file()), content); // loading never writes
        queue.append(makeRecord(QStringLiteral("fresh")));
        EXPECT_EQ(namesOnDisk(), QStringList { QStringLiteral("fresh") });
        // The unreadable content is set aside rather than lost.
        EXPECT_EQ(readFile(file() + QStringLiteral(".unreadable")), content);
    }
    // A file that doesn't exist counts as an empty queue, not as an error.
    AnalyticsEventQueue missing(tempDir.filePath(QStringLiteral("nowhere/pending-events.json")), 2000);
    EXPECT_EQ(missing.count(), 0);
}

TEST_F(QueueTest, RewritesAtomicallyOnEveryChange)
{
    AnalyticsEventQueue queue(file(), 2000);
    const auto a = makeRecord(QStringLiteral("a"));
    const auto b = makeRecord(QStringLiteral("b"));
    queue.append(a);
    queue.append(b);
    // The limit is an upper bound: 0 gives nothing, and 10 gives the 2 records there are.
    EXPECT_EQ(queue.peek(0).size(), 0);
    EXPECT_EQ(queue.peek(10).size(), 2);
    queue.remove({ QUuid::createUuid() }); // nothing matched, still written
    EXPECT_EQ(namesOnDisk(), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));
    queue.remove({ a.eventId });
    EXPECT_EQ(namesOnDisk(), QStringList { QStringLiteral("b") });
    // The predicate accepts every record, so drain hands back the one left and the file becomes an
    // empty array instead of being deleted.
    const auto drained = queue.drain([](const AnalyticsEventRecord&) { return true; });
    EXPECT_EQ(drained.size(), 1);
    EXPECT_EQ(readFile(file()), QByteArray("[]"));
    queue.clear();
    EXPECT_EQ(readFile(file()), QByteArray("[]"));
    // Only the queue file is left: every rewrite went through a temporary file that replaced it.
    EXPECT_EQ(folderEntries(), QStringList { QStringLiteral("pending-events.json") });
}

TEST_F(QueueTest, TheFolderAndTheFileAreClosedToOtherUsers)
{
    AnalyticsEventQueue queue(file(), 2000);
    queue.append(makeRecord(QStringLiteral("a")));
    PendingInstallDeletions deletions(QFileInfo(file()).absolutePath() + QStringLiteral("/deletions.json"));
    deletions.add(QStringLiteral("install-1"));
    // One group or other bit that survives this mask fails the checks below. The owner's bits are
    // ignored.
    const auto otherUsers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(QFileInfo(file()).absolutePath()) & otherUsers, 0);
    EXPECT_EQ(QFile::permissions(file()) & otherUsers, 0);
    EXPECT_EQ(
        QFile::permissions(QFileInfo(file()).absolutePath() + QStringLiteral("/deletions.json")) & otherUsers,
        0);
}

TEST_F(QueueTest, AQueueWithoutAFileNeverTouchesTheDisk)
{
    // The capacity also holds in memory: the third append trims the oldest record and returns 2.
    AnalyticsEventQueue queue(std::nullopt, 2);
    queue.append(makeRecord(QStringLiteral("a")));
    queue.append(makeRecord(QStringLiteral("b")));
    EXPECT_EQ(queue.append(makeRecord(QStringLiteral("c"))), 2);
    EXPECT_TRUE(QDir(tempDir.path()).isEmpty());
}

TEST(AnalyticsQueuePaths, DefaultFolderUsesTheBundleIdentifier)
{
    const auto folder = defaultApplicationDataFolder();
    // Stops the test when there is no folder, since the lines below dereference the optional.
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->endsWith(QStringLiteral("/app.tarnwick.desktop")));
    EXPECT_TRUE(analyticsQueuePath(*folder).endsWith(
        QStringLiteral("app.tarnwick.desktop/Analytics/pending-events.json")));
}
