#include "Platform/Calendar/PluginCalendarReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <memory>

using namespace tarnwick;
using namespace tarnwick::platform;

// The end of a calendar reader whose store was asked for events and never answered, as a hung store's
// session bus would: the calendar reader's helper waits for this much before it exits. The bus takes the
// connection and stays silent.
static void BM_ReaderEndWithASilentStore(benchmark::State& state)
{
    // The plugin the build made, unless the run names another folder.
    if (qEnvironmentVariableIsEmpty("TARNWICK_PLUGIN_PATH"))
        qputenv("TARNWICK_PLUGIN_PATH", TARNWICK_BENCH_PLUGIN_PATH);
    QTemporaryDir dir;
    QLocalServer silentBus;
    if (!silentBus.listen(dir.filePath(QStringLiteral("bus")))) {
        state.SkipWithError("no socket for the silent bus");
        return;
    }
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", (QStringLiteral("unix:path=") + silentBus.fullServerName()).toUtf8());
    const QDateTime start(QDate(2027, 3, 1), QTime(0, 0), QTimeZone::utc());
    for (auto _ : state) {
        state.PauseTiming();
        auto reader = std::make_unique<PluginCalendarReader>();
        // Left waiting for the store's answer; it resumes into a gone reader and ends there.
        auto pending = reader->events(start, start.addDays(1));
        if (!silentBus.waitForNewConnection(10000)) {
            state.SkipWithError("the reader did not reach the store (is the calendar plugin built?)");
            break;
        }
        std::unique_ptr<QLocalSocket> connection(silentBus.nextPendingConnection());
        state.ResumeTiming();
        reader.reset();
        state.PauseTiming();
        connection.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    if (savedBus.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}
BENCHMARK(BM_ReaderEndWithASilentStore)->Unit(benchmark::kMillisecond)->Iterations(10);
