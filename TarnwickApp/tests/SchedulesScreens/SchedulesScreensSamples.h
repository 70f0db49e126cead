#pragma once

#include "../Sessions/SessionHarness.h"
#include "../TimeLimits/TimeLimitHarness.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TarnwickCore/Localization.h"

#include <QLocale>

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

// The sample world on Friday 15 January 2027, 10:00 UTC, with two block-list groups ("Social",
// "Games") and the schedules loaded. Without names the group service is not even loaded, so there is no
// group at all (not even the built-in ones).
struct ScheduleWorld : fakes::SampleWorld
{
    English english;
    QList<AppGroup> groups;

    explicit ScheduleWorld(QStringList names = { QStringLiteral("Social"), QStringLiteral("Games") })
    {
        if (!names.isEmpty())
            appGroups.load();
        for (const QString& name : names) {
            AppGroup group = blockGroup(name);
            appGroups.save(group);
            groups.append(group);
        }
        schedules.load();
    }

    QDateTime now() const { return clock.now(); }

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
        schedules.save(schedule);
        return schedule;
    }
};

// The sample world on the same Friday with the social group and an exceptions group loaded, in English.
struct LimitWorld : fakes::SampleWorld
{
    English english;
    AppGroup social = socialGroup();

    LimitWorld()
    {
        AppGroup exceptions = AppGroup::emptyPreset(friday(7, 0));
        exceptions.apps = { { kNotes, QStringLiteral("Notes") } };
        exceptions.websites = { QStringLiteral("docs.example") };
        setGroups({ social, exceptions });
    }

    // Stores `state` as the document and loads it.
    void install(const TimeLimitsState& state)
    {
        setLimits(state);
        limitStore.saves.clear();
    }

    // A limit on the social group made long enough ago that edits wait.
    TimeLimit installLimit(qint64 minutes, TimeLimitMode mode = TimeLimitMode::soft, double usedToday = 0)
    {
        const TimeLimit limit = makeLimit(minutes, mode, social.id);
        TimeLimitsState state { { limit }, {}, {} };
        if (usedToday > 0)
            state.days.append(usedDay(limit, usedToday));
        install(state);
        return limit;
    }

    void front(const QString& bundleID, std::optional<QString> host = std::nullopt)
    {
        frontmost.thing = FrontmostThing { bundleID, bundleID, std::move(host) };
    }

    // Passes `seconds` and lets the tickers fire once.
    void pass(double seconds)
    {
        clock.advance(seconds);
        timers.fireAll();
    }
};

} // namespace tarnwick::test
