/*
 * Shared helpers for the sink and queue tests: builders for envelopes and records, a file reader,
 * and a fixture with a sink on a fake backend and manual timers. SetUp builds one sink for each
 * test. Calling makeSink again stands for the next run, because the files, backend and timers stay
 * the same.
 */
#pragma once

#include "TarnwickAnalytics/BatchedAnalyticsSink.h"
#include "TarnwickAnalytics/testing/FakeAnalyticsBackend.h"
#include "TarnwickAnalytics/testing/FixedAnalyticsSystemInfo.h"
#include "TestSupport/TestSupport.h"

#include <QDir>
#include <QFile>

namespace tarnwick {

inline AnalyticsEnvelope makeEnvelope(
    const QString& name, const QString& installId = QStringLiteral("install-a"))
{
    AnalyticsEnvelope envelope;
    envelope.eventId = QUuid::createUuid();
    envelope.name = name;
    envelope.parameters = { { QStringLiteral("n"), 1 } };
    envelope.timestamp = QDateTime(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC);
    envelope.anonymousId = installId;
    envelope.appSessionId = QUuid::createUuid();
    envelope.context = makeAnalyticsContext(
        AppPlatform::desktopMac, QStringLiteral("en"), fakes::FixedAnalyticsSystemInfo());
    return envelope;
}

inline AnalyticsEventRecord makeRecord(const QString& name)
{
    return AnalyticsEventRecord::fromEnvelope(makeEnvelope(name), {}, false);
}

// Gives an empty result both for an empty file and for one that can't be opened.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class SinkTest : public test::TempDirTest
{
protected:
    void SetUp() override { makeSink(); }

    QString queuePath() const { return analyticsQueuePath(tempDir.path()); }
    QString deletionsPath() const { return pendingInstallDeletionsPath(tempDir.path()); }

    void makeSink(std::unique_ptr<AnalyticsEventQueue> queue = {})
    {
        if (!queue)
            queue = std::make_unique<AnalyticsEventQueue>(queuePath(), 2000);
        // Batches of up to 50, a flush at 20 queued records and a timer of 30000 milliseconds; the
        // tests' numbers rest on these.
        sink = BatchedAnalyticsSink::create(std::move(queue), backend, {},
            std::make_unique<PendingInstallDeletions>(deletionsPath()), timers,
            BatchedAnalyticsSinkOptions { 50, 20, 30000 });
    }

    void settle()
    {
        // On a timeout this records a failure and leaves only settle, so the calling test carries
        // on.
        ASSERT_TRUE(test::waitUntil([this] { return !sink->isBusy(); }));
    }

    void trackMany(int count, const QString& prefix = QStringLiteral("e"))
    {
        for (int i = 0; i < count; ++i)
            sink->track(makeEnvelope(prefix + QString::number(i)));
    }

    int queued()
    {
        // A fresh queue loads the file, so this counts what is on disk, not what the sink holds in
        // memory.
        AnalyticsEventQueue probe(queuePath(), 2000);
        return probe.count();
    }

    std::shared_ptr<fakes::FakeAnalyticsBackend> backend = std::make_shared<fakes::FakeAnalyticsBackend>();
    ManualTimerFactory timers;
    std::shared_ptr<BatchedAnalyticsSink> sink;
};

} // namespace tarnwick
