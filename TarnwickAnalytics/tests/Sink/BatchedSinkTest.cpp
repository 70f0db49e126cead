/*
 * Runs a batched sink against a fake backend, hand-fired timers and a real queue file in a
 * temporary folder, and checks when uploads start, which records leave the queue and in what order
 * opt-out work happens. Most tests feed envelopes through track, wait with settle until the sink
 * is idle, then compare the backend's recorded calls with the count read back from disk. In those
 * calls "upload:" is followed by the batch size and "delete:" by the install id. The last test
 * swaps in a queue that notes its calling threads.
 */
#include "SinkFixture.h"
#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickAnalytics/testing/SimpleAnalyticsEvent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <mutex>

using namespace tarnwick;
using fakes::SimpleAnalyticsEvent;
using Outcome = fakes::FakeAnalyticsBackend::Outcome;

TEST_F(SinkTest, TheTwentiethQueuedRecordStartsAFlushTheNineteenthDoesNot)
{
    // The fixture's flush threshold is 20, so 19 records stay on disk without a backend call. One
    // more sends all 20 in a single upload, as 20 fits within the batch limit of 50.
    trackMany(19);
    settle();
    EXPECT_TRUE(backend->calls.isEmpty());
    EXPECT_EQ(queued(), 19);

    trackMany(1, QStringLiteral("twentieth"));
    settle();
    EXPECT_EQ(backend->calls, QStringList { QStringLiteral("upload:20") });
    EXPECT_EQ(queued(), 0);
}

TEST_F(SinkTest, FlushDrainsInBatchesOfFiftyOldestFirstAndLeftoversOfAnEarlierRunGoFirst)
{
    {
        // The inner scope ends this queue before the new sink opens the same file, so the sink
        // gets the 120 records from disk alone. They split into batches of 50, 50 and 20.
        AnalyticsEventQueue earlierRun(queuePath(), 2000);
        for (int i = 0; i < 120; ++i)
            earlierRun.append(makeRecord(QStringLiteral("e%1").arg(i)));
    }
    // Replaces the sink from SetUp, which was built before the file was filled, and so stands for
    // the next run.
    makeSink();
    test::run(sink->flush());
    ASSERT_EQ(backend->calls,
        (QStringList {
            QStringLiteral("upload:50"), QStringLiteral("upload:50"), QStringLiteral("upload:20") }));
    EXPECT_EQ(backend->uploads.at(0).first().name, u"e0");
    EXPECT_EQ(backend->uploads.at(2).last().name, u"e119");
    EXPECT_EQ(queued(), 0);
}

TEST_F(SinkTest, TheTimerFlushesEvery30SecondsFromTheFirstQueuedRecord)
{
    settle();
    ASSERT_EQ(timers.timers().size(), 1u);
    // The timer exists from the start but stays idle until a record is queued.
    EXPECT_FALSE(timers.timers().front()->isActive());
    trackMany(3);
    settle();
    ASSERT_EQ(timers.timers().size(), 1u);
    EXPECT_EQ(timers.timers().front()->interval(), 30000);
    // Fires the timer by hand instead of waiting 30 seconds. Three records are far below the
    // threshold of 20, so only the timer can have caused the upload.
    timers.fireAll();
    settle();
    EXPECT_EQ(backend->calls, QStringList { QStringLiteral("upload:3") });
}

TEST_F(SinkTest, FourRefusalsKeepTheBatchTheFifthDropsIt)
{
    trackMany(3);
    settle();
    backend->alwaysUpload = Outcome::refused;
    // Each flush makes one attempt and stops at the refusal, so four flushes give four uploads
    // with all 3 records still queued. The fifth refusal discards them, and a batch that is never
    // accepted can't hold up later ones.
    for (int i = 0; i < 4; ++i)
        test::run(sink->flush());
    EXPECT_EQ(backend->uploads.size(), 4u);
    EXPECT_EQ(queued(), 3);

    test::run(sink->flush());
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(backend->uploads.size(), 5u);
}

TEST_F(SinkTest, ASuccessResetsTheRefusalCount)
{
    trackMany(2);
    settle();
    backend->uploadOutcomes
        = { Outcome::refused, Outcome::refused, Outcome::refused, Outcome::refused, Outcome::success };
    for (int i = 0; i < 5; ++i)
        test::run(sink->flush());
    EXPECT_EQ(queued(), 0);
    trackMany(2);
    settle();
    // The success above emptied the queue and cleared the count. Had the count stayed at 4, the
    // first refusal here would be the fifth and would drop the new batch.
    backend->alwaysUpload = Outcome::refused;
    for (int i = 0; i < 4; ++i)
        test::run(sink->flush());
    EXPECT_EQ(queued(), 2);
}

TEST_F(SinkTest, AnOfflineOrRateLimitedUploadStopsTheFlushWithoutCounting)
{
    trackMany(2);
    settle();
    backend->alwaysUpload = Outcome::offline;
    // Six offline attempts are more than the five refusals that drop a batch, yet the records
    // survive. With the rate-limited attempt that makes 7 uploads, one for each flush.
    for (int i = 0; i < 6; ++i)
        test::run(sink->flush());
    backend->alwaysUpload = Outcome::rateLimited;
    test::run(sink->flush());
    EXPECT_EQ(backend->uploads.size(), 7u);
    EXPECT_EQ(queued(), 2);

    // Offline failures counted nothing: four refusals still keep the batch.
    backend->alwaysUpload = Outcome::refused;
    // If even the rate-limited upload had counted, the fourth refusal here would be the fifth and
    // the queue would be empty.
    for (int i = 0; i < 4; ++i)
        test::run(sink->flush());
    EXPECT_EQ(queued(), 2);
}

TEST_F(SinkTest, RecordsAddedDuringAnUploadAreKept)
{
    trackMany(3);
    settle();
    // Parks the upload at the backend so the test can act while it is in flight. Waiting for one
    // held call proves the flush has got that far.
    backend->holdCalls = true;
    auto running = sink->flush();
    ASSERT_TRUE(test::waitUntil([this] { return backend->heldCount() == 1; }));

    // A second flush returns at once and uploads nothing.
    test::run(sink->flush());
    EXPECT_EQ(backend->uploads.size(), 1u);

    trackMany(2, QStringLiteral("late"));
    // Records in flight stay queued until their upload succeeds, so the count is 3 + 2 = 5.
    ASSERT_TRUE(test::waitUntil([&] { return queued() == 5; }));
    // Holding ends before the release, so the follow-up upload of the late records is not parked
    // as well. The outcome in uploadOutcomes is used before alwaysUpload applies: the held batch
    // succeeds and the next one is offline.
    backend->holdCalls = false;
    backend->alwaysUpload = Outcome::offline; // so the flush stops after the held batch
    backend->uploadOutcomes = { Outcome::success };
    backend->releaseAll();
    test::run(std::move(running));
    AnalyticsEventQueue probe(queuePath(), 2000);
    const auto left = probe.peek(10);
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left.at(0).name, u"late0");
}

TEST_F(SinkTest, EnvelopesWhileDisabledLeaveNoTrace)
{
    sink->setEnabled(false);
    settle();
    // 25 records would pass the threshold of 20, so the silent backend and empty queue show that
    // they were dropped on arrival.
    trackMany(25);
    settle();
    EXPECT_FALSE(timers.timers().front()->isActive());
    EXPECT_EQ(queued(), 0);
    sink->setEnabled(true);
    sink->setEnabled(false);
    settle();
    EXPECT_TRUE(backend->calls.isEmpty()); // no install id was seen, so nothing to delete
}

TEST_F(SinkTest, OptOutClearsTheQueueDeletesTheInstallThenSendsTheOptOutAlone)
{
    // Set so that the empty traits checked below prove the opt-out record leaves without them.
    sink->setTrait(QStringLiteral("signed_in"), AnalyticsValue(true));
    trackMany(3);
    // The id differs from the install-a of the 3 queued records, so the deletion below shows that
    // the latest id seen is used.
    sink->track(makeEnvelope(QStringLiteral("analytics_opted_out"), QStringLiteral("install-z")));
    settle();
    EXPECT_EQ(queued(), 3); // the opt-out event is held back, not queued

    sink->setEnabled(false);
    settle();
    // The 3 queued records are never uploaded. The one record sent after the deletion is the
    // opt-out that was held back.
    EXPECT_EQ(
        backend->calls, (QStringList { QStringLiteral("delete:install-z"), QStringLiteral("upload:1") }));
    const auto& sent = backend->uploads.back().first();
    EXPECT_EQ(sent.name, u"analytics_opted_out");
    EXPECT_TRUE(sent.traits.isEmpty());
    EXPECT_EQ(sent.installId, u"install-z");
    // Compares the bytes because queued() also gives 0 for a missing or malformed file.
    EXPECT_EQ(readFile(queuePath()), QByteArray("[]"));
    EXPECT_FALSE(timers.timers().front()->isActive());
}

TEST_F(SinkTest, OptOutWaitsForARunningFlush)
{
    trackMany(2);
    settle();
    backend->holdCalls = true;
    auto running = sink->flush();
    ASSERT_TRUE(test::waitUntil([this] { return backend->heldCount() == 1; }));
    sink->setEnabled(false);
    // Gives the opt-out a chance to act. Neither the deletion nor the clearing may happen while
    // the upload is held.
    test::processEvents();
    EXPECT_EQ(backend->calls, QStringList { QStringLiteral("upload:2") });
    EXPECT_EQ(queued(), 2);
    backend->releaseAll();
    test::run(std::move(running));
    settle();
    // No opt-out event was tracked in this test, so nothing is uploaded after the deletion.
    EXPECT_EQ(
        backend->calls, (QStringList { QStringLiteral("upload:2"), QStringLiteral("delete:install-a") }));
    EXPECT_EQ(queued(), 0);
}

TEST_F(SinkTest, StartWithConsentOffClearsTheLeftoverQueueAndSendsNothing)
{
    trackMany(3);
    settle();
    makeSink(); // next run
    // The new sink has tracked no envelope, and the ids inside leftover records are not used, so
    // no deletion is requested.
    sink->setEnabled(false);
    settle();
    EXPECT_TRUE(backend->calls.isEmpty());
    EXPECT_EQ(readFile(queuePath()), QByteArray("[]"));
}

TEST_F(SinkTest, TraitsTravelInsideLaterRecords)
{
    sink->setTrait(QStringLiteral("signed_in"), AnalyticsValue(true));
    trackMany(1, QStringLiteral("with"));
    // An empty optional removes the trait. The first record keeps its value because each record
    // carries the traits that were set when it was tracked.
    sink->setTrait(QStringLiteral("signed_in"), std::nullopt);
    trackMany(1, QStringLiteral("without"));
    settle();
    AnalyticsEventQueue probe(queuePath(), 2000);
    const auto records = probe.peek(2);
    EXPECT_EQ(records.at(0).traits.value(QStringLiteral("signed_in")), AnalyticsValue(true));
    EXPECT_TRUE(records.at(1).traits.isEmpty());
}

TEST_F(SinkTest, AFailedDeletionIsKeptOnDiskAndRetriedUntilAccepted)
{
    trackMany(1);
    settle();
    backend->alwaysDelete = Outcome::offline;
    sink->setEnabled(false);
    settle();
    EXPECT_EQ(backend->deletions, QStringList { QStringLiteral("install-a") });
    EXPECT_EQ(QJsonDocument::fromJson(readFile(deletionsPath())).array().size(), 1);

    // Still offline at the next flush: kept.
    test::run(sink->flush());
    // The flush tried again, but the file still holds one entry for the id, not two.
    EXPECT_EQ(backend->deletions.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(readFile(deletionsPath())).array().size(), 1);

    // Next run, online: the start retries it once and forgets it when accepted.
    backend->alwaysDelete.reset();
    makeSink();
    sink->setEnabled(true);
    settle();
    // Three attempts in all: at the opt-out, at the flush and at the new start.
    EXPECT_EQ(backend->deletions, (QStringList(3, QStringLiteral("install-a"))));
    EXPECT_EQ(readFile(deletionsPath()), QByteArray("[]"));
    test::run(sink->flush());
    EXPECT_EQ(backend->deletions.size(), 3);
}

TEST_F(SinkTest, HubOptOutReachesTheBackendInOrder)
{
    InMemoryAnalyticsStore store;
    ManualClock clock;
    fakes::FixedAnalyticsSystemInfo systemInfo;
    AnalyticsHub hub({ *sink }, store, AppPlatform::desktopMac, { .clock = clock, .systemInfo = systemInfo });
    hub.startAnalyticsHub();
    hub.track(SimpleAnalyticsEvent(QStringLiteral("before")));
    // Copied before the opt-out, so the comparison below doesn't depend on what the store holds
    // afterwards.
    const QString installId = *store.value(AnalyticsInstallKey::installId);
    hub.setEnabled(false);
    hub.track(SimpleAnalyticsEvent(QStringLiteral("after")));
    settle();
    // "before" was only queued and is cleared, and "after" arrives while disabled. The single
    // upload is the opt-out event, which the hub tracks by itself.
    EXPECT_EQ(
        backend->calls, (QStringList { QStringLiteral("delete:") + installId, QStringLiteral("upload:1") }));
    EXPECT_EQ(backend->uploads.back().first().name, u"analytics_opted_out");
    EXPECT_EQ(queued(), 0);
}

namespace {

// Notes the thread of every queue operation.
class ThreadNotingQueue final : public AnalyticsEventQueue
{
public:
    using AnalyticsEventQueue::AnalyticsEventQueue;

    int append(const AnalyticsEventRecord& record) override
    {
        note();
        return AnalyticsEventQueue::append(record);
    }
    QList<AnalyticsEventRecord> peek(int limit) override
    {
        note();
        return AnalyticsEventQueue::peek(limit);
    }
    void remove(const QSet<QUuid>& eventIds) override
    {
        note();
        AnalyticsEventQueue::remove(eventIds);
    }
    void clear() override
    {
        note();
        AnalyticsEventQueue::clear();
    }

    // Returns a copy made under the lock, so the caller can read it while the queue is still in
    // use.
    QSet<QThread*> threads() const
    {
        std::lock_guard lock(m_mutex);
        return m_threads;
    }

private:
    // Runs on whichever thread calls the queue while the test may read the set from its own, hence
    // the lock.
    void note()
    {
        std::lock_guard lock(m_mutex);
        m_threads.insert(QThread::currentThread());
    }

    mutable std::mutex m_mutex;
    QSet<QThread*> m_threads;
};

} // namespace

TEST_F(SinkTest, QueueFileWorkRunsOffTheThreadThatTracks)
{
    auto queue = std::make_unique<ThreadNotingQueue>(queuePath(), 2000);
    // Ownership moves into the sink on the next line. This reference is valid only as long as the
    // sink keeps the queue alive.
    const ThreadNotingQueue& noted = *queue;
    makeSink(std::move(queue));
    trackMany(20); // reaches the threshold: append, peek, upload, remove
    settle();
    sink->setEnabled(false); // clear
    settle();
    ASSERT_EQ(backend->calls.first(), QStringLiteral("upload:20"));
    EXPECT_EQ(queued(), 0);
    const QSet<QThread*> threads = noted.threads();
    // One thread did all the noted work, and it is not the one that called track.
    ASSERT_EQ(threads.size(), 1);
    EXPECT_NE(*threads.begin(), QThread::currentThread());
}
