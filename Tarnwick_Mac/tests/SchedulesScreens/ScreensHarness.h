#pragma once

#include "../Sessions/SessionHarness.h"
#include "../TimeLimits/TimeLimitHarness.h"
#include "Platform/testing/FakeDesktopState.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/Settings.h"
#include "Tarnwick_Mac/AppGroups/AppGroupService.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Shell/ViewManager.h"
#include "Tarnwick_Mac/testing/FakeAppGroupRepository.h"
#include "Tarnwick_Mac/testing/FakeScheduleSeams.h"

#include <QLocale>
#include <QTemporaryDir>
#include <memory>

namespace tarnwick::test {

// Texts in English whatever the machine's language.
struct English
{
    English()
    {
        setCurrentLanguage(AppLanguage::en);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
};

// A schedule service over fakes on Friday 15 January 2027, 10:00 UTC, with two block-list groups
// ("Social", "Games") and a view manager for the popups. Without names the group service is not even
// loaded, so there is no group at all (not even the built-in ones).
struct ScheduleWorld
{
    English english;
    QTemporaryDir dir;
    SessionHarness sessions;
    fakes::FakeAppGroupRepository groupRepository;
    std::unique_ptr<AppGroupService> appGroups
        = std::make_unique<AppGroupService>(groupRepository, *sessions.hub, *sessions.clock);
    fakes::FakeScheduleRepository repository;
    fakes::FakeScheduleWaking waker;
    Settings settings { dir.filePath(QStringLiteral("settings.ini")) };
    platform::FakeDesktopState desktop;
    ManualTimerFactory timers;
    // The page model's own timers, so a test fires its minute refresh alone.
    ManualTimerFactory modelTimers;
    std::unique_ptr<ScheduleService> service;
    ViewManager viewManager { nullptr, timers };
    QList<AppGroup> groups;

    explicit ScheduleWorld(QStringList names = { QStringLiteral("Social"), QStringLiteral("Games") })
    {
        if (!names.isEmpty())
            appGroups->load();
        for (const QString& name : names) {
            AppGroup group = blockGroup(name);
            appGroups->save(group);
            groups.append(group);
        }
        service = std::make_unique<ScheduleService>(
            ScheduleService::Collaborators { repository, *sessions.service, *appGroups, waker, *sessions.hub,
                settings, desktop, *sessions.clock, timers },
            ScheduleService::ErrorLogger {}, [] {
                return UserCalendar { QTimeZone::utc(), Qt::Monday };
            });
        service->load();
    }

    QDateTime now() const { return sessions.clock->now(); }

    // Stores a schedule through the service.
    SessionSchedule store(QSet<qint64> weekdays, qint64 start, qint64 length, int group = 0,
        bool isActive = true, int order = 0)
    {
        SessionSchedule schedule;
        schedule.id = QUuid::createUuid();
        schedule.groupId = groups.value(group).id;
        schedule.weekdays = std::move(weekdays);
        schedule.startMinute = start;
        schedule.durationMinutes = length;
        schedule.isActive = isActive;
        schedule.createdAt = now().addSecs(-3600 + order);
        service->save(schedule);
        return schedule;
    }
};

// The time-limit harness with a view manager for the popups and English texts.
struct LimitWorld
{
    English english;
    TimeLimitHarness harness;
    ManualTimerFactory viewTimers;
    ViewManager viewManager { nullptr, viewTimers };
    // The page model's own timers, so a test fires its refresh alone.
    ManualTimerFactory modelTimers;

    TimeLimitService& service() { return *harness.service; }
    AppGroupService& appGroups() { return *harness.groups; }
};

} // namespace tarnwick::test
