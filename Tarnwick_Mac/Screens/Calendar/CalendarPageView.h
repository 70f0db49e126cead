#pragma once

#include "TarnwickCore/TickSource.h"
#include "Tarnwick_Mac/Calendar/CalendarMode.h"
#include "Tarnwick_Mac/Sessions/UserCalendar.h"

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QBoxLayout;
class QScrollArea;

namespace tarnwick {

class AppGroupService;
class ButtonView;
class CalendarCalendarsMenu;
class CalendarDayView;
class CalendarEventService;
class CalendarViewModel;
class CalendarWeekView;
class Clock;
class NoticeLineView;
class ScheduleService;
class SelectorView;
class Settings;
class ThemedLabel;

// The Calendar page: a header with the day or week navigation within two weeks of today, the title,
// the day/week selector (remembered), the calendars menu and the new-schedule button, a line when the
// calendars' events cannot show, and the day or week view under it. It renders with one current time
// that moves on each minute while the page is shown, and loads again when the model's reload key moves.
class CalendarPageView final : public QWidget
{
    Q_OBJECT
public:
    struct Services
    {
        CalendarViewModel& model;
        CalendarEventService& events;
        ScheduleService& schedules;
        AppGroupService& appGroups;
        Settings& settings;
        TickSource& ticks;
        const Clock& clock;
    };

    explicit CalendarPageView(
        Services services, std::function<UserCalendar()> calendar = {}, QWidget* parent = nullptr);
    ~CalendarPageView() override;

    CalendarMode mode() const;
    const QDateTime& now() const { return m_now; }
    // Moves the page to `now` (the minute clock does this while the page is shown).
    void setNow(const QDateTime& now);
    // Opens a day of the week grid in day mode; a day more than two weeks away keeps the shown day.
    void openDay(const QDateTime& dayStart);
    // Whether the header sits in one row (it takes two when the page is too narrow).
    bool headerInOneRow() const { return m_oneRow; }

    CalendarDayView* dayView() const { return m_dayView; }
    CalendarWeekView* weekView() const { return m_weekView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The header and the day or week view.
    void render();
    void renderHeader();
    void arrangeHeader(bool oneRow);
    void fitHeader();
    void sizeSelector();
    void fitTools();
    int oneRowWidth() const;
    void setMode(CalendarMode mode);
    void newSchedule();
    UserCalendar calendar() const;

    Services m_services;
    std::function<UserCalendar()> m_calendar;
    std::unique_ptr<TickSource::Subscription> m_tick;
    QDateTime m_now;
    bool m_oneRow = true;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_header;
    QBoxLayout* m_firstRow;
    QBoxLayout* m_secondRow;
    QWidget* m_tools;
    QLayout* m_toolsWrap;
    QAbstractButton* m_previous;
    ButtonView* m_today;
    QAbstractButton* m_next;
    QWidget* m_navigation;
    ThemedLabel* m_title;
    SelectorView* m_selector;
    CalendarCalendarsMenu* m_menu;
    ButtonView* m_newSchedule;
    ButtonView* m_newGroup;
    NoticeLineView* m_accessLine;
    CalendarDayView* m_dayView;
    CalendarWeekView* m_weekView;
};

} // namespace tarnwick
