/*
 * Checks what a store still holds after SIGKILL ends the process writing to it. The parent test
 * passes the folder and a mode to the child through environment variables, waits for an agreed
 * line on the child's output, kills it, then opens the same folder itself. Rows carry consecutive
 * numbers, so a lost or a surplus row shows up as a difference from the expected run.
 */
#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/SessionStoreEntity.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

// A store whose process is killed in the middle of its work. The writer runs in a child process: this
// test binary started again with only the disabled child test selected.

namespace {

const char* directoryVariable = "TARNWICK_CRASH_STORE";
const char* modeVariable = "TARNWICK_CRASH_MODE";
// Shared by both sides: the child commits rows 1 to 10, and the parent expects exactly those back.
const int committedBeforeTransaction = 10;

void say(const QByteArray& line)
{
    const QByteArray text = line + '\n';
    std::fputs(text.constData(), stdout);
    // Output to a pipe is buffered in blocks, so without the flush the parent would not see the
    // line in time and a kill would lose it.
    std::fflush(stdout);
}

SessionStoreEntity numbered(int number)
{
    SessionStoreEntity row;
    row.id = QUuid::createUuid();
    row.knocks = number;
    row.appsJSON = QByteArray(2048, 'a'); // large enough that the pages reach the log quickly
    return row;
}

class Writer
{
public:
    Writer(const QString& directory, const QByteArray& mode)
        : m_directory(directory)
        , m_mode(mode)
    { }

    // Starts the child and reads its output until a line starts with `marker`; returns that line.
    QByteArray startAndWaitFor(const QByteArray& marker)
    {
        // The given environment replaces the inherited one, so it starts as a copy of the system's
        // and gains the two variables.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(directoryVariable), m_directory);
        environment.insert(QString::fromLatin1(modeVariable), QString::fromLatin1(m_mode));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--gtest_filter=StoreCrashChild.*"),
                QStringLiteral("--gtest_also_run_disabled_tests") });
        if (!m_process.waitForStarted(30000))
            return {};
        QByteArray buffer;
        while (true) {
            // Takes whole lines only, so a marker is not matched against half a line. The test
            // framework's own output is read and skipped.
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.startsWith(marker))
                    return line;
            }
            // The 30 seconds start again with each piece of output, so this limits silence and not
            // the total run time.
            if (m_process.state() != QProcess::Running || !m_process.waitForReadyRead(30000))
                return {};
        }
    }

    // SIGKILL: no destructor, no close, no checkpoint.
    void kill()
    {
        m_process.kill();
        // Waits until the process is really gone, so its locks are released before the parent
        // opens the store.
        m_process.waitForFinished(30000);
    }

    // Ends the child when a failed ASSERT leaves the test early.
    ~Writer()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

private:
    QString m_directory;
    QByteArray m_mode;
    QProcess m_process;
};

// Opening the store here is the recovery under test. Sorting by number is needed because the ids
// are random.
std::vector<int> storedNumbers(const QString& directory)
{
    auto factory = storeFactory(directory);
    auto container = openStore(factory);
    FetchRequest request;
    request.sortBy = QStringLiteral("knocks");
    std::vector<int> numbers;
    for (const auto& row : container->viewContext().fetch<SessionStoreEntity>(request))
        numbers.push_back(row.knocks);
    EXPECT_EQ(
        container->viewContext().connection().scalar(QStringLiteral("PRAGMA integrity_check")).toString(),
        QStringLiteral("ok"));
    return numbers;
}

std::vector<int> oneTo(int last)
{
    std::vector<int> numbers;
    for (int i = 1; i <= last; ++i)
        numbers.push_back(i);
    return numbers;
}

} // namespace

using StoreCrashTest = tarnwick::test::TempDirTest;

// Runs only in the child process.
TEST(StoreCrashChild, DISABLED_WriteUntilKilled)
{
    const QString directory = qEnvironmentVariable(directoryVariable);
    // Without a parent there is no folder to write to, as when someone runs the disabled tests by
    // hand.
    if (directory.isEmpty())
        GTEST_SKIP() << "runs only as the crash test's child";
    const QByteArray mode = qgetenv(modeVariable);
    auto factory = storeFactory(directory);
    auto container = openStore(factory);
    StoreContext& context = container->viewContext();

    if (mode == "commits") {
        for (int i = 1; i <= 1000000; ++i) {
            context.upsert(numbered(i));
            // The save comes before the message, so a number the parent has read is already
            // committed.
            context.save();
            say("COMMITTED " + QByteArray::number(i));
        }
        return;
    }

    for (int i = 1; i <= committedBeforeTransaction; ++i) {
        context.upsert(numbered(i));
        context.save();
    }
    StoreConnection& db = context.connection();
    // Takes the write lock at once. No COMMIT follows, so none of the rows below may be visible
    // after the kill.
    db.exec(QStringLiteral("BEGIN IMMEDIATE"));
    // 3000 blobs of 2048 bytes come to about 6 MB, well above the 1 MB the parent looks for in the
    // log. Numbers from 100001 up would stand out beside 1 to 10.
    for (int i = 1; i <= 3000; ++i) {
        db.exec(QStringLiteral("INSERT INTO \"Session\" (\"id\", \"knocks\", \"appsJSON\") VALUES (?, ?, ?)"),
            { QUuid::createUuid().toString(), 100000 + i, QByteArray(2048, 'b') });
    }
    say("IN_TRANSACTION");
    std::getchar(); // held open until the parent kills this process
}

TEST_F(StoreCrashTest, KilledWhileCommittingKeepsEveryCommittedRow)
{
    const QString directory = path(QStringLiteral("store"));
    Writer writer(directory, "commits");
    const QByteArray line = writer.startAndWaitFor("COMMITTED 40");
    ASSERT_FALSE(line.isEmpty()) << "the writer never reached 40 commits";
    writer.kill();

    const std::vector<int> numbers = storedNumbers(directory);
    // The child keeps committing until the kill lands, so there may be more than 40 rows. If 57
    // are found, they must be 1 to 57.
    ASSERT_GE(numbers.size(), 40u);
    EXPECT_EQ(numbers, oneTo(int(numbers.size()))) << "committed rows form an unbroken run";
}

TEST_F(StoreCrashTest, KilledInsideATransactionOpensWithTheLastCommittedData)
{
    const QString directory = path(QStringLiteral("store"));
    Writer writer(directory, "transaction");
    ASSERT_FALSE(writer.startAndWaitFor("IN_TRANSACTION").isEmpty());
    // Measured before the kill, while the transaction is open. The ten committed rows hold only
    // about 20 KB, so a log this large must contain uncommitted pages for recovery to ignore.
    ASSERT_GT(QFileInfo(directory + QStringLiteral("/tarnwick_mac_data.sqlite-wal")).size(), 1024 * 1024)
        << "the unfinished transaction should have spilled into the log";
    writer.kill();

    EXPECT_EQ(storedNumbers(directory), oneTo(committedBeforeTransaction));
}
