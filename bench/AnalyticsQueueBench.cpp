/*
 * Measures what one append costs an analytics queue that is already full. The setup writes a file
 * of 2000 records, lets the queue load it and stops with an error if any step fails, since timing
 * a queue that is not full would measure something else. The count is checked again after the
 * loop.
 */
#include "TarnwickAnalytics/AnalyticsEventQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace tarnwick {
namespace {

constexpr int kCapacity = 2000;

AnalyticsEventRecord sampleRecord(int index)
{
    AnalyticsEventRecord record;
    record.eventId = QUuid::createUuid();
    record.name = QStringLiteral("session_started");
    record.params = {
        { QStringLiteral("session_id"), QUuid::createUuid().toString(QUuid::WithoutBraces) },
        { QStringLiteral("duration_minutes"), 45 },
        { QStringLiteral("strict"), true },
        { QStringLiteral("app_group_count"), 3 },
        { QStringLiteral("progress"), 0.25 },
    };
    record.traits = { { QStringLiteral("plan"), QStringLiteral("free") } };
    // Seconds wrap at sixty and are padded to two digits: index 61 gives 12:00:01.250Z. Records
    // thus keep the same length.
    record.occurredAt = QStringLiteral("2027-01-15T12:00:%1.250Z").arg(index % 60, 2, 10, QLatin1Char('0'));
    record.installId = QStringLiteral("5E3B1F0A-7C2D-4B8E-9A61-0D4C3F2E1B7A");
    record.appSessionId = QUuid::createUuid();
    record.platform = QStringLiteral("macos");
    record.appVersion = QStringLiteral("2.4.1");
    record.appBuild = QStringLiteral("241");
    record.osVersion = QStringLiteral("6.1.0");
    record.deviceModel = QStringLiteral("x86_64");
    record.appLanguage = QStringLiteral("en");
    record.locale = QStringLiteral("en_US");
    record.region = QStringLiteral("US");
    record.timezone = QStringLiteral("Europe/Berlin");
    return record;
}

// One append to a full queue: the oldest record is trimmed and the whole file rewritten.
void BM_AppendToFullQueue(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!dir.isValid()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const QString path = analyticsQueuePath(dir.path());
    // Written to the file in one go, which spares 2000 separate appends before the timing starts.
    QList<AnalyticsEventRecord> earlier;
    for (int i = 0; i < kCapacity; ++i)
        earlier.append(sampleRecord(i));
    // QFile creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(analyticsRecordsJson(earlier)) < 0) {
        state.SkipWithError("could not write the queue file");
        return;
    }
    // Flushes the records to disk before the queue reads them.
    file.close();
    AnalyticsEventQueue queue(path, kCapacity);
    if (queue.count() != kCapacity) {
        state.SkipWithError("queue file did not load");
        return;
    }
    // Made once outside the loop, so creating its identifiers is not timed.
    const AnalyticsEventRecord record = sampleRecord(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(queue.append(record));
    if (queue.count() != kCapacity)
        state.SkipWithError("queue did not stay at capacity");
    state.counters["file_bytes"] = double(QFileInfo(path).size());
    // The final size stands for each rewrite, as the records are equally long.
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(path).size());
}
BENCHMARK(BM_AppendToFullQueue)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarnwick
