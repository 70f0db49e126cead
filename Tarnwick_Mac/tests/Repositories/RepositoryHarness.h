#pragma once

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <vector>

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickAnalytics/InMemoryAnalyticsStore.h"
#include "TarnwickAnalytics/testing/FixedAnalyticsSystemInfo.h"
#include "TarnwickAnalytics/testing/RecordingAnalyticsSink.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickInfrastructure/Store/CoreDataPersistenceContainer.h"
#include "TarnwickInfrastructure/Store/CoreDataPersistenceContainerFactory.h"
#include "TestSupport/TestSupport.h"

namespace tarnwick::test {

inline QDateTime at(int hour, int minute, QDate date = QDate(2027, 3, 10))
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

// A local store on disk in a temporary folder, with analytics recorded. `reopen` closes everything
// and opens the same store file again, as a new run of the program would.
class StoreTest : public TempDirTest
{
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(at(10, 0));
    std::shared_ptr<fakes::RecordingAnalyticsSink> sink;
    std::shared_ptr<AnalyticsHub> hub;
    std::shared_ptr<PersistenceService> persistence;

    StoreTest() { open(); }

    void open()
    {
        sink = std::make_shared<fakes::RecordingAnalyticsSink>();
        AnalyticsHubEnvironment environment;
        environment.clock = clock;
        environment.systemInfo = std::make_shared<fakes::FixedAnalyticsSystemInfo>();
        hub = std::make_shared<AnalyticsHub>(std::vector<std::shared_ptr<AnalyticsSink>> { sink },
                                             std::make_shared<InMemoryAnalyticsStore>(), AppPlatform::desktopMac,
                                             environment);
        hub->startAnalyticsHub();
        auto factory = std::make_shared<CoreDataPersistenceContainerFactory>(
            QStringLiteral("Tarnwick_Mac"), QStringLiteral("tarnwick_mac_data"), path(QStringLiteral("store")), true,
            false);
        persistence = std::make_shared<PersistenceService>(factory);
        persistence->loadContainerIfNeeded();
    }

    // Whoever else holds the store must have let it go first.
    void close()
    {
        EXPECT_EQ(persistence.use_count(), 1) << "something still holds the store";
        persistence.reset();
        hub.reset();
    }

    StoreContext& context()
    {
        return std::dynamic_pointer_cast<CoreDataPersistenceContainer>(persistence->container())->viewContext();
    }

    // Writes a row as it is, bypassing every repository.
    template <typename Entity>
    void putRow(const Entity& row)
    {
        context().upsert(row);
        context().save();
    }

    QVariant sql(const QString& statement) { return context().connection().scalar(statement); }

    // The error ids reported to analytics, in order.
    QStringList reportedErrors() const
    {
        QStringList ids;
        for (const auto& report : sink->errorReports())
            ids.append(report.parameters.value(QStringLiteral("error_id")).text());
        return ids;
    }

    QStringList eventNames() const
    {
        QStringList names;
        for (const AnalyticsEnvelope& envelope : sink->envelopes())
            names.append(envelope.name);
        return names;
    }
};

} // namespace tarnwick::test
