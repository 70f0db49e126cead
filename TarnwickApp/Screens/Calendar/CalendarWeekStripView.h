#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <QWidget>
#include <optional>

namespace tarnwick {

// One day of the week strip: weekday, day of the month and up to three dots for its schedules.
class CalendarWeekDayCell final : public QAbstractButton
{
    Q_OBJECT
public:
    struct Look
    {
        QDate date;
        bool isSelected = false;
        bool isToday = false;
        std::optional<qint64> offset; // absent: more than two weeks from today, not selectable
        int scheduleCount = 0;
        bool operator==(const Look&) const = default;
    };

    explicit CalendarWeekDayCell(QWidget* parent = nullptr);
    void setLook(const Look& look);
    const Look& look() const { return m_look; }
    // Visible dots: at least one (an invisible one keeps the height), at most three.
    static int dotCount(int scheduleCount);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void describe();

    Look m_look;
};

// Seven day cells of the shown day's week; choosing one asks for that day.
class CalendarWeekStripView final : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarWeekStripView(QWidget* parent = nullptr);

    void render(const QList<CalendarWeekDayCell::Look>& days);
    QList<CalendarWeekDayCell*> cells() const { return m_cells; }

Q_SIGNALS:
    void dayOffsetChosen(qint64 offset);

private:
    QList<CalendarWeekDayCell*> m_cells;
};

} // namespace tarnwick
