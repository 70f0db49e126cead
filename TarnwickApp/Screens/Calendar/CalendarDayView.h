#pragma once

#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

namespace tarnwick {

class CalendarAgendaView;
class CalendarNowBandView;
class CalendarTimelineView;
class CalendarWeekStripView;
class ConfirmPopupView;

// The day mode of the calendar: the week strip, the now band, the timeline and, when the day holds
// anything, the agenda, all of the model's shown day at its current minute. The host scrolls it; every
// action goes to the calendar's view model.
class CalendarDayView final : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarDayView(CalendarViewModel& model, QWidget* parent = nullptr);

    const QDateTime& now() const { return m_model.state().now; }
    const CalendarDay& day() const { return m_model.state().day; }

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
    void render(const CalendarViewModel::State& state);
    void open(const CalendarItem& item);
    void syncMoveConfirmation(const CalendarViewModel::State& state);
    void placeConfirmation();

    CalendarViewModel& m_model;

    CalendarWeekStripView* m_strip;
    CalendarNowBandView* m_band;
    CalendarTimelineView* m_timeline;
    CalendarAgendaView* m_agenda;
    QPointer<ConfirmPopupView> m_confirm;
    QWidget* m_confirmSheet = nullptr;
};

} // namespace tarnwick
