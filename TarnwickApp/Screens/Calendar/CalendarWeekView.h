#pragma once

#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class QAbstractButton;

namespace tarnwick {

class CalendarWeekGrid;
class SettingsCardView;

// The week mode of the calendar: a card with the seven days of the shown day's week as columns under
// day headers, on one hour range shared by the week. A header opens its day; drawing in a column
// proposes a new schedule on that column's day; a schedule's tile opens its editor.
class CalendarWeekView final : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarWeekView(CalendarViewModel& model, QWidget* parent = nullptr);

    const QDateTime& now() const { return m_model.state().now; }

    CalendarWeekGrid* grid() const { return m_grid; }
    const QList<QAbstractButton*>& dayHeaders() const { return m_headers; }

Q_SIGNALS:
    // A day header was clicked: the host opens that day (its start) in day mode.
    void openDayRequested(const QDateTime& dayStart);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const CalendarViewModel::State& state);

    CalendarViewModel& m_model;
    QList<CalendarDay> m_days;

    SettingsCardView* m_card;
    QList<QAbstractButton*> m_headers;
    CalendarWeekGrid* m_grid;
};

} // namespace tarnwick
