#pragma once

#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickAuth/PersistenceService.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickInfrastructure/Store/StoreContainer.h"
#include "TarnwickInfrastructure/Store/StoreContainerFactory.h"
#include "TestSupport/TestSupport.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <vector>

namespace tarnwick::test {

inline QDateTime storeAt(int hour, int minute, QDate date = QDate(2027, 3, 10))
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

// A local store on disk in a temporary folder, with analytics recorded. `reopen` closes everything
// and opens the same store file again, as a new run of the program would.
class StoreTest : public TempDirTest
{
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(storeAt(10, 0));
    std::unique_ptr<fakes::RecordingAnalytics> analytics;
    fakes::RecordingAnalyticsSink* sink = nullptr;
    AnalyticsHub* hub = nullptr;
    std::unique_ptr<StoreContainerFactory> factory;
    std::unique_ptr<PersistenceService> persistence;

    StoreTest() { open(); }

    void open()
    {
        analytics = std::make_unique<fakes::RecordingAnalytics>(*clock);
        sink = &analytics->sink;
        hub = &analytics->hub;
        factory = std::make_unique<StoreContainerFactory>(QStringLiteral("Tarnwick_Mac"),
            QStringLiteral("tarnwick_mac_data"), path(QStringLiteral("store")), true, false);
        persistence = std::make_unique<PersistenceService>(*factory);
        persistence->loadContainerIfNeeded();
    }

    // Whoever else holds the store must have let it go first.
    void close()
    {
        EXPECT_EQ(persistence->container().use_count(), 2) << "something still holds the store";
        persistence.reset();
        factory.reset();
        hub = nullptr;
        sink = nullptr;
        analytics.reset();
    }

    StoreContext& context()
    {
        return std::dynamic_pointer_cast<StoreContainer>(persistence->container())->viewContext();
    }

    // Writes a row as it is, bypassing every repository.
    template <typename Entity> void putRow(const Entity& row)
    {
        context().upsert(row);
        context().save();
    }

    QVariant sql(const QString& statement) { return context().connection().scalar(statement); }

    // The error ids reported to analytics, in order.
    QStringList reportedErrors() const { return analytics->reportedErrors(); }

    QStringList eventNames() const { return analytics->eventNames(); }
};

} // namespace tarnwick::test
