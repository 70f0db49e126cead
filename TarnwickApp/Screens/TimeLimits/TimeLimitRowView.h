#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"

#include <QWidget>

namespace tarnwick {

class Switch;

// The usage bar of a limit: a track and a fill as wide as the share used (red once spent).
class TimeLimitBarView final : public QWidget
{
    Q_OBJECT
public:
    TimeLimitBarView(double fraction, bool isSpent, QWidget* parent = nullptr);

    double fraction() const { return m_fraction; }
    bool isSpent() const { return m_spent; }
    QSize sizeHint() const override { return { 200, barHeight }; }

    static constexpr int barHeight = 6;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_fraction;
    bool m_spent;
};

// One limit in the Time limits page's list: group and summary (a click opens the editor), the switch,
// today's status with the usage bar, and the change waiting for tomorrow with Keep It as It Is.
class TimeLimitRowView final : public QWidget
{
    Q_OBJECT
public:
    TimeLimitRowView(const TimeLimitsViewModel::Row& row, QWidget* parent = nullptr);

    const TimeLimitsViewModel::Row& row() const { return m_row; }
    // The part that opens the editor, the one the list's keys move between.
    QWidget* button() const { return m_button; }

Q_SIGNALS:
    void editRequested(const tarnwick::TimeLimit& limit);
    void toggled(bool isActive, const tarnwick::TimeLimit& limit);
    void keepRequested(const tarnwick::TimeLimit& limit);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TimeLimitsViewModel::Row m_row;
    QWidget* m_button;
    Switch* m_switch;
};

} // namespace tarnwick
