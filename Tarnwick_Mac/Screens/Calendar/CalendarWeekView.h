#pragma once

#include "Tarnwick_Mac/Calendar/CalendarDay.h"

#include <QDateTime>
#include <QList>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace tarnwick {

class CalendarViewModel;
class CalendarWeekGrid;
class ScheduleService;
class SettingsCardView;

// The week mode of the calendar: a card with the seven days of the shown day's week as columns under
// day headers, on one hour range shared by the week. A header opens its day; drawing in a column
// proposes a new schedule on that column's day; a schedule's tile opens its editor.
class CalendarWeekView final : public QWidget
{
    Q_OBJECT
public:
    CalendarWeekView(CalendarViewModel& model, ScheduleService& schedules,
        std::function<UserCalendar()> calendar = {}, QWidget* parent = nullptr);

    // Renders at `now`, also within the same minute: what it reads besides the model (group names)
    // may have changed.
    void setNow(const QDateTime& now);
    const QDateTime& now() const { return m_now; }

    CalendarWeekGrid* grid() const { return m_grid; }
    const QList<QAbstractButton*>& dayHeaders() const { return m_headers; }

Q_SIGNALS:
    // A day header was clicked: the host opens that day (its start) in day mode.
    void openDayRequested(const QDateTime& dayStart);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render();
    UserCalendar calendar() const;

    CalendarViewModel& m_model;
    std::function<UserCalendar()> m_calendar;
    QDateTime m_now;
    QList<CalendarDay> m_days;

    SettingsCardView* m_card;
    QList<QAbstractButton*> m_headers;
    CalendarWeekGrid* m_grid;
};

} // namespace tarnwick
