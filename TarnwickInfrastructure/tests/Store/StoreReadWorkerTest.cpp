/*
 * Runs reads of a store on a worker thread and checks where they run, that they cannot write, and
 * that they follow the file now at the path. A test writes through the container's main
 * connection, hands the worker a path and a function, and waits on the returned future through
 * awaitAnswer. The function receives a connection of the worker's, so it sees what has been
 * committed to the file and not the main context's pending changes.
 */
#include "TarnwickInfrastructure/Store/StoreReadWorker.h"

#include "StoreTestSupport.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Wraps the future in a task, the form run and failureOf wait on. An exception from the worker is
// rethrown at the co_await and so reaches them. The future is taken by value so that it lives as
// long as the coroutine.
QCoro::Task<QString> awaitAnswer(QFuture<QString> future)
{
    co_return co_await future;
}

class StoreReadWorkerTest : public TempDirTest
{
};

} // namespace

TEST_F(StoreReadWorkerTest, StoreReadsRunOnTheWorkerOverAConnectionOfTheirOwn)
{
    auto appFactory = storeFactory(path(QStringLiteral("store")));
    const auto container = openStore(appFactory);
    container->viewContext().connection().exec(
        QStringLiteral("INSERT INTO \"AppMetadata\" (\"id\", \"currentUserId\") VALUES ('m', 'someone')"));

    StoreReadWorker worker;
    const QThread* mainThread = QThread::currentThread();
    const QThread* ranOn = nullptr;
    // Capturing ranOn by reference is sound because run returns after the answer has arrived, when
    // the worker is done with it.
    const QString user = run(awaitAnswer(worker.run<QString>(appFactory.storeURL(), [&](StoreConnection& c) {
        ranOn = QThread::currentThread();
        return c.scalar(QStringLiteral("SELECT \"currentUserId\" FROM \"AppMetadata\"")).toString();
    })));
    EXPECT_EQ(user, u"someone");
    // Compared with the worker's own thread as well, since differing from the main thread would
    // also be true of a pool thread.
    EXPECT_EQ(ranOn, worker.thread());
    EXPECT_NE(ranOn, mainThread);
}

TEST_F(StoreReadWorkerTest, TheWorkersConnectionNeverWrites)
{
    auto appFactory = storeFactory(path(QStringLiteral("store")));
    const auto container = openStore(appFactory);
    container->viewContext().connection().exec(
        QStringLiteral("INSERT INTO \"AppMetadata\" (\"id\", \"currentUserId\") VALUES ('m', 'someone')"));

    StoreReadWorker worker;
    const auto failure
        = failureOf(awaitAnswer(worker.run<QString>(appFactory.storeURL(), [](StoreConnection& c) {
              // Refused by the connection itself, so the return below is not reached.
              c.exec(QStringLiteral("DELETE FROM \"AppMetadata\""));
              return QString();
          })));
    // Must come before the rethrow, as rethrowing an empty exception pointer is undefined.
    ASSERT_TRUE(failure) << "a write through the read worker went through";
    EXPECT_THROW(std::rethrow_exception(failure), SqlError);
    // The row is still there when read through the main connection.
    EXPECT_EQ(
        container->viewContext().connection().scalar(QStringLiteral("SELECT count(*) FROM \"AppMetadata\"")),
        1);
}

TEST_F(StoreReadWorkerTest, AStoreReadOfAMissingFileFailsAndLeavesNoFileBehind)
{
    const QString missing = path(QStringLiteral("gone.sqlite"));
    StoreReadWorker worker;
    // Stays false because the open fails before the function is called.
    bool ran = false;
    const auto failure = failureOf(awaitAnswer(worker.run<QString>(missing, [&](StoreConnection&) {
        ran = true;
        return QString();
    })));
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), SqlError);
    EXPECT_FALSE(ran);
    // SQLite creates a missing file on an ordinary open. A read must not, or an empty file would
    // later be taken for a store.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(StoreReadWorkerTest, AStoreMadeAnewAtTheSamePathIsReadAsItIsNow)
{
    const QString folder = path(QStringLiteral("store"));
    // One worker serves both rounds. If it went on using the connection from round one, it would
    // still read the deleted file, which an open handle keeps alive, and answer "first" in round
    // two.
    StoreReadWorker worker;
    const auto userIn = [&](const QString& file) {
        return run(awaitAnswer(worker.run<QString>(file, [](StoreConnection& c) {
            return c.scalar(QStringLiteral("SELECT \"currentUserId\" FROM \"AppMetadata\"")).toString();
        })));
    };
    QString file;
    for (const QString& user : { QStringLiteral("first"), QStringLiteral("second") }) {
        SCOPED_TRACE(user.toStdString());
        // The container of the round before has gone out of scope by now, so the main side holds
        // nothing open in the folder.
        QDir(folder).removeRecursively();
        auto appFactory = storeFactory(folder);
        const auto container = openStore(appFactory);
        container->viewContext().connection().exec(
            QStringLiteral("INSERT INTO \"AppMetadata\" (\"id\", \"currentUserId\") VALUES ('m', ?)"),
            { user });
        file = appFactory.storeURL();
        EXPECT_EQ(userIn(file), user);
    }
}
