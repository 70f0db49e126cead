/*
 * Wires the group, schedule and time-limit services to in-memory fakes for tests of the app-group
 * screens. The constructor loads the groups first, then makes the schedule and limit services that
 * are built from the group service, and the view-model factory last, since it needs all three.
 * Schedules and limits stay unloaded until install fills their stores. Members are destroyed in
 * reverse order, so the factory and the services go before the fakes, clock and timers they were
 * given.
 */
#pragma once

#include "../Sessions/SessionHarness.h"
#include "../TimeLimits/TimeLimitTestSupport.h"
#include "Platform/testing/FakeDesktopState.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Factories/AppGroupsViewModelFactory.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/TimeLimits/TimeLimitService.h"
#include "Tarnwick_Mac/testing/FakeAppGroupRepository.h"
#include "Tarnwick_Mac/testing/FakeFrontmostReading.h"
#include "Tarnwick_Mac/testing/FakeInstalledApps.h"
#include "Tarnwick_Mac/testing/FakeScheduleSeams.h"
#include "Tarnwick_Mac/testing/FakeTimeLimitRepository.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace tarnwick::test {

// Items are read as UTF-8, so a test can write non-ASCII text in its literals.
inline QStringList texts(std::initializer_list<const char*> items)
{
    QStringList result;
    for (const char* item : items)
        result.append(QString::fromUtf8(item));
    return result;
}

// Fills the aggregate by position: the bundle id first, then the name.
inline GroupApp app(const char* id, const char* name)
{
    return { QString::fromUtf8(id), QString::fromUtf8(name) };
}

// The app-group screens' services over fakes, on the manual clock of a Friday morning, with the
// navigation, the installed apps and the area factory they are built through.
struct AppGroupsScreensHarness
{
    QTemporaryDir folder;
    SessionHarness sessions;
    fakes::FakeAppGroupRepository groupRepository;
    std::unique_ptr<AppGroupService> groups
        = std::make_unique<AppGroupService>(groupRepository, *sessions.hub, *sessions.clock);
    fakes::FakeScheduleRepository scheduleRepository;
    fakes::FakeScheduleWaking waker;
    Settings settings { folder.filePath(QStringLiteral("settings.ini")) };
    platform::FakeDesktopState desktop;
    // The schedule service, the limit service and the view manager share this factory, so timers
    // fired through it can belong to any of the three.
    ManualTimerFactory timers;
    std::unique_ptr<ScheduleService> schedules;
    fakes::FakeTimeLimitRepository limitRepository;
    FakeFrontmostReading reader;
    std::unique_ptr<TimeLimitService> limits;
    ViewManager viewManager { nullptr, timers };
    FakeInstalledApps installed;
    std::unique_ptr<AppGroupsViewModelFactory> factory;

    explicit AppGroupsScreensHarness(QList<AppGroup> stored = {})
    {
        // The store has to be filled before load, which is what brings the groups into the
        // service.
        groupRepository.groups = std::move(stored);
        groups->load();
        schedules = std::make_unique<ScheduleService>(
            ScheduleService::Collaborators { scheduleRepository, *sessions.service, *groups, waker,
                *sessions.hub, settings, desktop, *sessions.clock, timers },
            [](const std::exception_ptr&) {}, [] { return utcCalendar(); });
        // Both services get a UTC calendar, so weekdays and minutes of the day do not shift with
        // the machine's time zone.
        limits = std::make_unique<TimeLimitService>(limitRepository, *groups, *sessions.service, reader,
            *sessions.exits, *sessions.hub, *sessions.clock, timers, [] { return utcCalendar(); });
        factory = std::make_unique<AppGroupsViewModelFactory>(*groups, *schedules, *limits, viewManager,
            installed, *sessions.clock, [](const std::exception_ptr&) {});
    }

    // Stores the schedules and limits, then loads both services.
    void install(const QList<SessionSchedule>& storedSchedules, const QList<TimeLimit>& storedLimits)
    {
        scheduleRepository.schedules = storedSchedules;
        schedules->load();
        // Limits are stored as a single row holding the whole state as JSON; the other two parts
        // of that state start out empty.
        limitRepository.row = TimeLimitsEntityCD { QUuid::createUuid(),
            TimeLimitsState { storedLimits, {}, {} }.toJson(), friday(9, 0) };
        limits->load();
    }

    // The popup on screen once the event loop has run (popups close from it), by id; empty when none.
    QString popupId() const
    {
        // Without this turn of the event loop, a popup that was just dismissed would still be
        // reported.
        QCoreApplication::processEvents();
        return viewManager.currentPopup() ? viewManager.currentPopup()->id() : QString();
    }
};

} // namespace tarnwick::test
