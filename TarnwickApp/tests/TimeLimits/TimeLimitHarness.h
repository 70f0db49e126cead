/*
 * Wires the time-limit, group and session services to fakes, so a test can drive limits by hand
 * and see what was stored and recorded. A test first installs a state, then names what is in
 * front, then passes time, and last reads the stored seconds or the event names. Time limits and
 * groups share one clock; sessions and analytics have their own, which passing time leaves alone.
 * The fakes are members that the services refer to, so they have to outlive them.
 */
#pragma once

#include "TarnwickAnalytics/testing/RecordingAnalytics.h"
#include "TarnwickApp/AppGroups/AppGroupService.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/testing/FakeAppGroupRepository.h"
#include "TarnwickApp/testing/FakeFrontmostReading.h"
#include "TarnwickApp/testing/FakeSessionSeams.h"
#include "TarnwickApp/testing/FakeTimeLimitRepository.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TimeLimitTestSupport.h"

#include <memory>

namespace tarnwick::test {

inline const QString kChat = QStringLiteral("com.example.chat");
inline const QString kBrowser = QStringLiteral("google-chrome");
inline const QString kNotes = QStringLiteral("com.example.notes");

// Each call makes a new id, so a limit meant for the harness's group must use the id of its
// `social` member, not that of a second call.
inline AppGroup socialGroup(QString name = QStringLiteral("Social"))
{
    AppGroup group;
    group.id = QUuid::createUuid();
    group.name = std::move(name);
    group.blockType = AppGroupBlockingType::block;
    group.apps = { { kChat, QStringLiteral("Chat") } };
    group.websites = { QStringLiteral("video.example") };
    group.blocksWebsites = true;
    group.createdAt = friday(7, 0);
    group.updatedAt = friday(7, 0);
    return group;
}

// A time-limit service over fakes, a manual clock and manual timers, on a Friday in UTC.
struct TimeLimitHarness
{
    ManualClock clock { friday(10, 0) };
    ManualTimerFactory timers;
    ManualClock sessionClock { friday(10, 0) };
    ManualTimerFactory sessionTimers;
    fakes::FakeSessionRepository sessionRepository;
    fakes::FakeSessionEnforcing sessionBlocking;
    fakes::FakeSessionHistorySync sessionHistory;
    fakes::FakeCompletionNotifier sessionNotifier;
    fakes::FakeTimeLimitRepository repository;
    FakeFrontmostReading reader;
    std::unique_ptr<fakes::FakeEmergencyExits> exits = std::make_unique<fakes::FakeEmergencyExits>();
    ManualClock analyticsClock { friday(10, 0) };
    fakes::RecordingAnalytics analytics { analyticsClock };
    // This and `hub` point into `analytics`, so they hold only while the harness stays where it
    // was built.
    fakes::RecordingAnalyticsSink* sink = &analytics.sink;
    AnalyticsHub* hub = &analytics.hub;
    fakes::FakeAppGroupRepository groupRepository;
    // The three services are declared after the fakes and in order of dependence; destruction runs
    // in reverse, so none outlives what it was given.
    std::unique_ptr<AppGroupService> groups;
    std::unique_ptr<SessionService> sessions;
    std::unique_ptr<TimeLimitService> service;
    AppGroup social = socialGroup();

    TimeLimitHarness()
    {
        AppGroup exceptions = AppGroup::emptyPreset(friday(7, 0));
        exceptions.apps = { { kNotes, QStringLiteral("Notes") } };
        exceptions.websites = { QStringLiteral("docs.example") };
        // Holds copies, so changing `social` later in a test doesn't change the stored group.
        groupRepository.groups = { social, exceptions };
        groups = std::make_unique<AppGroupService>(groupRepository, *hub, clock);
        groups->load();

        sessions = std::make_unique<SessionService>(sessionRepository, *hub, sessionBlocking, sessionHistory,
            *exits, sessionNotifier, sessionClock, sessionTimers, [] { return utcCalendar(); });
        service = std::make_unique<TimeLimitService>(repository, *groups, *sessions, reader, *exits, *hub,
            clock, timers, [] { return utcCalendar(); });
    }

    // Stores `state` as the document and loads it.
    void install(const TimeLimitsState& state)
    {
        repository.row = TimeLimitsStoreEntity { QUuid::createUuid(), state.toJson(), friday(9, 0) };
        service->load();
        // Drops whatever loading saved, so a test sees only the saves that come after the setup.
        repository.saves.clear();
    }

    // A limit on the social group made long enough ago that edits wait.
    TimeLimit installLimit(qint64 minutes, TimeLimitMode mode = TimeLimitMode::soft, double usedToday = 0)
    {
        const TimeLimit limit = makeLimit(minutes, mode, social.id);
        TimeLimitsState state { { limit }, {}, {} };
        // With nothing used there is no record for the day at all, rather than one with zero
        // seconds.
        if (usedToday > 0)
            state.days.append(usedDay(limit, usedToday));
        install(state);
        return limit;
    }

    void front(const QString& bundleID, std::optional<QString> host = std::nullopt)
    {
        reader.thing = FrontmostThing { bundleID, bundleID, std::move(host) };
    }

    // Passes `seconds` and lets the ticker fire once.
    void pass(double seconds)
    {
        // The clock moves first so the tick sees the new time. pass(60) is one tick after a
        // 60-second gap, not sixty ticks.
        clock.advance(seconds);
        timers.fireAll();
    }

    // Reads what the repository holds, not the service's memory, so use that isn't saved yet
    // doesn't show. Nothing stored and no record for today both give 0.
    double storedSeconds(const TimeLimit& limit) const
    {
        const auto stored = repository.storedState();
        if (!stored)
            return 0;
        for (const TimeLimitDay& record : stored->days) {
            if (record.limitId == limit.id && record.day == timeLimitDayKeyNow())
                return record.secondsUsed;
        }
        return 0;
    }

    // Follows the manual clock, so once a test passes midnight the stored seconds are looked up
    // under the new day.
    QString timeLimitDayKeyNow() const { return clock.now().date().toString(Qt::ISODate); }

    QStringList eventNames() const
    {
        QStringList names;
        for (const AnalyticsEnvelope& envelope : sink->envelopes())
            names.append(envelope.name);
        return names;
    }
};

} // namespace tarnwick::test
