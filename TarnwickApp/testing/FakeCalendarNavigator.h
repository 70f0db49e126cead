/*
 * Counts the requests that carry no data and keeps the arguments of the others in call order,
 * without opening anything. Each kind has its own record, so the order between different kinds is
 * not kept.
 */
#pragma once

#include "TarnwickApp/Calendar/CalendarNavigator.h"

#include <QList>
#include <QUuid>
#include <exception>

namespace tarnwick::fakes {

// Records where the calendar sent the user.
class FakeCalendarNavigator final : public CalendarNavigator
{
public:
    void showCalendarPage() override { ++calendarPageShown; }
    void showNewAppGroupEditor(const QUuid& newGroupId) override { newGroupEditors.append(newGroupId); }
    void presentScheduleEditor(const SessionSchedule& schedule) override { editors.append(schedule); }
    void presentError(const std::exception_ptr& error) override { errors.append(error); }
    void openCalendarApplication() override { ++calendarAppOpened; }
    void openCalendarSettings() override { ++settingsOpened; }

    int calendarPageShown = 0;
    QList<QUuid> newGroupEditors;
    QList<SessionSchedule> editors;
    // Each pointer keeps its exception alive, so a test can rethrow it later to check its type.
    QList<std::exception_ptr> errors;
    int calendarAppOpened = 0;
    int settingsOpened = 0;
};

} // namespace tarnwick::fakes
