#pragma once

#include "TarnwickApp/Schedules/SchedulesViewModel.h"

#include <QWidget>

namespace tarnwick {

class Switch;
class PlainRowButton;

// One schedule in the Schedules page's list: its group, days and time range (a click opens the editor)
// and its on/off switch. Faded while the schedule is off.
class ScheduleRowView final : public QWidget
{
    Q_OBJECT
public:
    ScheduleRowView(const SchedulesViewModel::Row& row, QWidget* parent = nullptr);

    const SchedulesViewModel::Row& row() const { return m_row; }
    Switch* toggle() const { return m_switch; }
    // The part that opens the editor, the one the list's keys move between.
    QWidget* button() const;

Q_SIGNALS:
    void editRequested(const tarnwick::SessionSchedule& schedule);
    void toggled(bool isActive, const tarnwick::SessionSchedule& schedule);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SchedulesViewModel::Row m_row;
    PlainRowButton* m_button;
    Switch* m_switch;
};

} // namespace tarnwick
