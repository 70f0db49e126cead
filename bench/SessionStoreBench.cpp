// The session store's reads at 10,000 sessions: what the start reads (the running session and the
// latest ended ones) and the "Year" most-blocked totals, with the store's start and end indexes and
// without them (the day totals stay), and the totals as they were read before: every session of the
// year turned into a record on the main thread.
#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/Sessions/BlockedTotals.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionStoreRepository.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickInfrastructure/Store/StoreConnection.h"
#include "TarnwickInfrastructure/Store/StoreContainer.h"
#include "TarnwickInfrastructure/Store/StoreContainerFactory.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tarnwick;

namespace {

constexpr int storedSessions = 10000;

// A year of sessions from a handful of groups, a few of them discarded, the last one running.
class SessionStoreWorld
{
public:
    explicit SessionStoreWorld(bool withIndexes)
    {
        const QString folder = directory.filePath(QStringLiteral("store"));
        factory = std::make_unique<StoreContainerFactory>(
            QStringLiteral("Tarnwick_Mac"), QStringLiteral("sessions"), folder, true, false);
        persistence = std::make_unique<PersistenceService>(*factory);
        persistence->loadContainerIfNeeded();
        repository = std::make_unique<SessionStoreRepository>(*persistence, analytics.hub);
        fill();
        if (!withIndexes) {
            StoreConnection raw(factory->storeURL());
            raw.exec(QStringLiteral("DROP INDEX \"SessionByStart\""));
            raw.exec(QStringLiteral("DROP INDEX \"SessionByEnd\""));
        }
        storeURL = factory->storeURL();
    }

    QDateTime yearStart() const { return QDateTime(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC); }

    QTemporaryDir directory;
    ManualClock clock { QDateTime(QDate(2027, 12, 31), QTime(12, 0), Qt::UTC) };
    fakes::RecordingAnalytics analytics { clock };
    std::unique_ptr<StoreContainerFactory> factory;
    std::unique_ptr<PersistenceService> persistence;
    std::unique_ptr<SessionStoreRepository> repository;
    QString storeURL;

private:
    void fill()
    {
        const QList<QList<GroupApp>> groups {
            { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") },
                { QStringLiteral("com.example.mail"), QStringLiteral("Mail") } },
            { { QStringLiteral("com.example.game"), QStringLiteral("Game") } },
            { { QStringLiteral("com.example.video"), QStringLiteral("Video") },
                { QStringLiteral("com.example.music"), QStringLiteral("Music") },
                { QStringLiteral("com.example.news"), QStringLiteral("News") } },
            { { QStringLiteral("com.example.shop"), QStringLiteral("Shop") } },
        };
        const QStringList sites { QStringLiteral("news.example"), QStringLiteral("video.example") };
        // A little under a session an hour through the year, so all of them fall in the year's range.
        const qint64 spacing = 52 * 60;
        for (int i = 0; i < storedSessions; ++i) {
            LockSession session;
            session.id = QUuid::createUuid();
            session.groupId = QUuid::createUuid();
            session.groupName = QStringLiteral("Group");
            session.blockType = i % 7 == 0 ? AppGroupBlockingType::allow : AppGroupBlockingType::block;
            session.apps = groups.at(i % groups.size());
            session.websites = i % 2 == 0 ? sites : QStringList();
            session.blocksWebsites = i % 2 == 0;
            session.startTime = yearStart().addSecs(qint64(i) * spacing);
            if (i != storedSessions - 1) {
                session.endTime = session.startTime.addSecs(25 * 60 + i % 1200);
                session.outcome = LockSession::Outcome::completed;
                session.isDiscarded = i % 50 == 0;
            }
            session.historySynced = true;
            repository->save(session);
        }
    }
};

SessionStoreWorld& world(bool withIndexes)
{
    static SessionStoreWorld indexed(true);
    static SessionStoreWorld plain(false);
    return withIndexes ? indexed : plain;
}

// What SessionService::load reads.
void BM_StartUpLoad(benchmark::State& state)
{
    SessionStoreWorld& w = world(state.range(0) != 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.repository->fetchActive());
        benchmark::DoNotOptimize(w.repository->fetchRecent(SessionService::recentSessionsLimit));
    }
}
BENCHMARK(BM_StartUpLoad)->ArgName("indexes")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// What the history upload reads when it catches up (every session here is uploaded already): asked on
// the calling thread, read on the store's worker, answered back through the event loop.
void BM_UnsyncedRead(benchmark::State& state)
{
    SessionStoreWorld& w = world(true);
    // A repository of its own, so its read worker stops here, while the application object lives.
    SessionStoreRepository repository(*w.persistence, w.analytics.hub);
    for (auto _ : state) {
        QCoro::Task<QList<LockSession>> read = repository.fetchUnsynced();
        while (!read.isReady())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_UnsyncedRead)->Unit(benchmark::kMicrosecond);

// The one aggregate query as the worker runs it: over its connection, open since its first read.
void BM_YearTotals(benchmark::State& state)
{
    SessionStoreWorld& w = world(state.range(0) != 0);
    StoreConnection connection(w.storeURL);
    SessionStoreRepository::blockedTotalsSince(connection, w.yearStart());
    for (auto _ : state)
        benchmark::DoNotOptimize(SessionStoreRepository::blockedTotalsSince(connection, w.yearStart()));
}
BENCHMARK(BM_YearTotals)->ArgName("indexes")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The worker's first read: the connection is opened and its page cache filled.
void BM_YearTotalsFirstRead(benchmark::State& state)
{
    SessionStoreWorld& w = world(true);
    for (auto _ : state) {
        StoreConnection connection(w.storeURL);
        benchmark::DoNotOptimize(SessionStoreRepository::blockedTotalsSince(connection, w.yearStart()));
    }
}
BENCHMARK(BM_YearTotalsFirstRead)->Unit(benchmark::kMillisecond);

// The earlier way, for comparison: every session of the year read and totalled on the calling thread.
void BM_YearTotalsFromRecords(benchmark::State& state)
{
    SessionStoreWorld& w = world(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            BlockedLeaderboard::totals(w.repository->endedSince(w.yearStart()), w.clock.now()));
    }
}
BENCHMARK(BM_YearTotalsFromRecords)->Unit(benchmark::kMillisecond);

} // namespace
