/*
 * Builds a complete session service for tests, with fakes for storage, blocking, history upload,
 * emergency exits and completion notices. Nothing moves by itself: a test sets the manual clock
 * forward, lets the manual timers fire, and then reads what the fakes and the recorded analytics
 * hold. The small helpers give ready-made groups and UTC times on one default date, so that
 * expected end times can be written as plain values.
 */
#pragma once

#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/testing/FakeSessionSeams.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QDateTime>
#include <memory>

namespace tarnwick::test {

inline QDateTime at(int hour, int minute, int second = 0, QDate date = QDate(2027, 1, 15))
{
    return QDateTime(date, QTime(hour, minute, second), Qt::UTC);
}

inline AppGroup blockGroup(QString name = QStringLiteral("Social"))
{
    AppGroup group;
    // Each call makes a new id, so two groups with the same name are still different groups.
    group.id = QUuid::createUuid();
    group.name = std::move(name);
    group.blockType = AppGroupBlockingType::block;
    group.apps = { { QStringLiteral("com.example.chat"), QStringLiteral("Chat") } };
    group.websites = { QStringLiteral("news.example") };
    group.blocksWebsites = true;
    group.createdAt = at(9, 0);
    group.updatedAt = at(9, 0);
    return group;
}

inline AppGroup exceptionsGroup()
{
    AppGroup group = AppGroup::emptyPreset(at(9, 0));
    group.apps = { { QStringLiteral("com.example.notes"), QStringLiteral("Notes") } };
    group.websites = { QStringLiteral("docs.example") };
    // The switch is off although the list is filled, so a test can tell whether the service reads
    // the list or the switch.
    group.blocksWebsites = false;
    return group;
}

// A session service over fakes, a manual clock and manual timers, with analytics recorded.
struct SessionHarness
{
    // Stays above the analytics member, whose initializer dereferences it; members are initialized
    // in the order of their declaration.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(at(10, 0));
    std::unique_ptr<ManualTimerFactory> timers = std::make_unique<ManualTimerFactory>();
    std::unique_ptr<fakes::FakeSessionRepository> repository
        = std::make_unique<fakes::FakeSessionRepository>();
    std::unique_ptr<fakes::FakeSessionEnforcing> blocking = std::make_unique<fakes::FakeSessionEnforcing>();
    std::unique_ptr<fakes::FakeSessionHistorySync> history
        = std::make_unique<fakes::FakeSessionHistorySync>();
    std::unique_ptr<fakes::FakeEmergencyExits> exits = std::make_unique<fakes::FakeEmergencyExits>();
    std::unique_ptr<fakes::FakeCompletionNotifier> notifier
        = std::make_unique<fakes::FakeCompletionNotifier>();
    fakes::RecordingAnalytics analytics { *clock };
    fakes::RecordingAnalyticsSink* sink = &analytics.sink;
    AnalyticsHub* hub = &analytics.hub;
    // Declared last so that it is destroyed first, while the fakes it was built over still exist.
    std::unique_ptr<SessionService> service;

    SessionHarness()
    {
        service = std::make_unique<SessionService>(
            *repository, *hub, *blocking, *history, *exits, *notifier, *clock, *timers, [] {
                return UserCalendar { QTimeZone::utc(), Qt::Monday };
            });
    }

    // Starts a session by hand on a fresh block group.
    LockSession start(std::optional<int> goal, bool strict = false, QString name = QStringLiteral("Social"))
    {
        service->start(blockGroup(std::move(name)), exceptionsGroup(), goal, strict, std::nullopt);
        // A refused or failed start throws before this, so the optional holds a value here. The
        // result is a snapshot and does not follow later knocks.
        return *service->activeSession();
    }

    // Passes `seconds` and lets the ticker fire once.
    void pass(double seconds)
    {
        // The clock moves first so that the timer's handler already sees the new time. However
        // long the step, it gives one firing and not one per second.
        clock->advance(seconds);
        timers->fireAll();
    }

    bool tickerRunning() const
    {
        for (auto* timer : timers->timers()) {
            if (timer->isActive())
                return true;
        }
        return false;
    }

    QStringList eventNames() const { return analytics.eventNames(); }

    AnalyticsParameters lastEvent(const QString& name) const { return analytics.lastEvent(name); }
};

} // namespace tarnwick::test
