/*
 * Gives garden tests a real berry service over a fake repository, manual clocks and settings in a
 * temporary folder. Tests install a bush state, act on the service and read back its state or the
 * recorded saves.
 */
#pragma once

#include "GardenTestSupport.h"
#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/Garden/BerryService.h"
#include "TarnwickApp/testing/FakeBerryRepository.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/Settings.h"

#include <QTemporaryDir>
#include <memory>

namespace tarnwick::test {

// A berry service over a fake store, a manual clock and preferences in a temporary folder.
struct BerryHarness
{
    QTemporaryDir folder;
    ManualClock clock { utc(2027, 1, 15, 12) };
    fakes::FakeBerryRepository repository;
    ManualClock analyticsClock { utc(2027, 1, 15, 12) };
    fakes::RecordingAnalytics analytics { analyticsClock };
    fakes::RecordingAnalyticsSink* sink = &analytics.sink;
    AnalyticsHub* hub = &analytics.hub;
    std::unique_ptr<Settings> settings;
    // Read through the harness at each roll, so a test can change it after the service is built.
    double roll = 0.0; // blueberries unless a test says otherwise
    std::unique_ptr<BerryService> service;

    BerryHarness()
    {
        settings = std::make_unique<Settings>(folder.filePath(QStringLiteral("prefs.ini")));
        rebuild();
    }

    void rebuild()
    {
        // Replaces the service, so references to the old one end here; the repository and settings
        // stay.
        service = std::make_unique<BerryService>(
            repository, *hub, *settings, clock, [] { return gardenUtc(); }, [this] { return roll; });
    }

    void install(const BerryBushState& state)
    {
        repository.row = BerryBushStoreEntity { QUuid::createUuid(), state.toJson(), utc(2027, 1, 1) };
        service->load();
        // Forgets saves made while loading, so a test counts just its own.
        repository.saves.clear();
    }
};

} // namespace tarnwick::test
