#pragma once

#include "Tarnwick_Mac/Calendar/CalendarDay.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace tarnwick {

class CalendarAgendaView;
class CalendarNowBandView;
class CalendarTimelineView;
class CalendarViewModel;
class CalendarWeekStripView;
class ConfirmPopupView;
class ScheduleService;

// The day mode of the calendar: the week strip, the now band, the timeline and, when the day holds
// anything, the agenda, all of one day built once per render. The host gives it the current time (it
// advances it once a minute) and scrolls it; every action goes to the calendar's view model or the
// schedule service.
class CalendarDayView final : public QWidget
{
    Q_OBJECT
public:
    CalendarDayView(CalendarViewModel& model, ScheduleService& schedules,
        std::function<UserCalendar()> calendar = {}, QWidget* parent = nullptr);

    // Renders at `now`, also within the same minute: what it reads besides the model (group names)
    // may have changed.
    void setNow(const QDateTime& now);
    const QDateTime& now() const { return m_now; }
    const CalendarDay& day() const { return m_day; }

    CalendarWeekStripView* weekStrip() const { return m_strip; }
    CalendarNowBandView* nowBand() const { return m_band; }
    CalendarTimelineView* timeline() const { return m_timeline; }
    CalendarAgendaView* agenda() const { return m_agenda; }
    ConfirmPopupView* moveConfirmation() const { return m_confirm; }

Q_SIGNALS:
    // The band's "Open Sessions": the host shows the sessions page.
    void openSessionsRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void render();
    UserCalendar calendar() const;
    void open(const CalendarItem& item);
    void syncMoveConfirmation();
    void placeConfirmation();

    CalendarViewModel& m_model;
    ScheduleService& m_schedules;
    std::function<UserCalendar()> m_calendar;
    QDateTime m_now;
    CalendarDay m_day;

    CalendarWeekStripView* m_strip;
    CalendarNowBandView* m_band;
    CalendarTimelineView* m_timeline;
    CalendarAgendaView* m_agenda;
    QPointer<ConfirmPopupView> m_confirm;
    QWidget* m_confirmSheet = nullptr;
};

} // namespace tarnwick
