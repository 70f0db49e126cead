#pragma once

#include "TarnwickApp/Schedules/ScheduleRepository.h"
#include "TarnwickApp/Schedules/ScheduleWaking.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <exception>
#include <functional>

namespace tarnwick::fakes {

// A schedule store in memory that can be told to fail.
class FakeScheduleRepository final : public ScheduleRepository
{
public:
    QList<SessionSchedule> fetchAll() override;
    void save(const SessionSchedule& schedule) override;
    void remove(const QUuid& id) override;

    QList<SessionSchedule> schedules; // in the order first saved
    int saveCount = 0;
    std::exception_ptr fetchFailure;
    std::exception_ptr saveFailure;
    std::exception_ptr removeFailure;
};

// Records every list handed to the waker.
class FakeScheduleWaking final : public ScheduleWaking
{
public:
    void update(const QList<SessionSchedule>& schedules) override { updates.append(schedules); }
    void add(const QList<SessionSchedule>& schedules) override { additions.append(schedules); }

    QList<QList<SessionSchedule>> updates;
    QList<QList<SessionSchedule>> additions;
};

} // namespace tarnwick::fakes
