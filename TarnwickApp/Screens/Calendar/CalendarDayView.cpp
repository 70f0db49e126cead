/*
 * Stacks the week strip, the now band, the timeline and the agenda in one column and feeds them
 * from the calendar model. Each stateChanged runs render(), which hands the parts the same day and
 * time and then brings the move confirmation in line with the pending move. User actions take the
 * opposite way: signals of the parts become calls on the model, except the request to open the
 * sessions, which is passed on to the host. The model is held by reference and must outlive the
 * view.
 */
#include "TarnwickApp/Screens/Calendar/CalendarDayView.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Calendar/CalendarNowBand.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Calendar/CalendarAgendaView.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarNowBandView.h"
#include "TarnwickApp/Screens/Calendar/CalendarTimelineView.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekStripView.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/PopupSheet.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kMoveConfirm { "Mac", "calendar.move.confirm", "Change It" };

// Builds one to three sentences. The times are always there, the days only if the schedule runs on
// more than one weekday, and the warning about locking now only if the move starts at once and a
// window is found for it. A schedule that runs on Mondays alone, moved to a later time, gets just
// the times.
QString moveMessage(const CalendarPendingMove& move, const QDateTime& now, const UserCalendar& calendar)
{
    QStringList lines;
    // Both ranges go into one arg() call, so a percent sign in the first could not be taken for a
    // placeholder of the second.
    lines << localized("Mac", "calendar.move.times", "%1 → %2.")
                 .arg(scheduleTimeRangeText(move.schedule), scheduleTimeRangeText(move.moved));
    if (move.schedule.weekdays.size() > 1)
        lines << localized("Mac", "calendar.move.everyDay", "It changes on every day it runs: %1.")
                     .arg(weekdaysText(move.schedule.weekdays));
    if (move.startsNow) {
        if (const auto window = move.moved.window(now, calendar))
            lines << localized("Mac", "calendar.move.startsNow",
                "Its time has already begun today, so it locks now until %1.")
                         .arg(CalendarItemText::timeText(window->end, calendar));
    }
    return lines.join(QLatin1Char(' '));
}

} // namespace

CalendarDayView::CalendarDayView(CalendarViewModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(CalendarIds::dayView);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(ThemeSpacing::standard().lg));
    m_strip = new CalendarWeekStripView(this);
    m_band = new CalendarNowBandView(this);
    m_timeline = new CalendarTimelineView(this);
    m_agenda = new CalendarAgendaView(this);
    column->addWidget(m_strip);
    column->addWidget(m_band);
    column->addWidget(m_timeline);
    column->addWidget(m_agenda);
    // Takes up the spare height, so the parts stay together at the top, also while the agenda is
    // hidden.
    column->addStretch();

    // Asks for the time on each call, so the actions fit the model's current minute and not the
    // one at construction.
    const auto actions = [this](const CalendarItem& item) { return m_model.actions(item, now()); };
    m_timeline->setActions(actions);
    m_agenda->setActions(actions);
    m_timeline->setDraggable([this](const CalendarItem& item) { return m_model.draggableSchedule(item); });

    CalendarTimelineCanvas* canvas = m_timeline->canvas();
    // The day is read when the signal arrives, so a drawn range lands on the day shown at that
    // moment.
    connect(canvas, &CalendarTimelineCanvas::drawRequested, this,
        [this](int start, int end) { m_model.newSchedule(day().start, start, end); });
    connect(canvas, &CalendarTimelineCanvas::openRequested, this, &CalendarDayView::open);
    connect(canvas, &CalendarTimelineCanvas::moveRequested, this,
        [this](const SessionSchedule& schedule, const SessionSchedule& moved) {
            m_model.moveSchedule(schedule, moved, now());
        });
    connect(canvas, &CalendarTimelineCanvas::allowCalendarsRequested, &m_model,
        &CalendarViewModel::connectCalendar);
    connect(m_agenda, &CalendarAgendaView::openRequested, this, &CalendarDayView::open);
    connect(m_strip, &CalendarWeekStripView::dayOffsetChosen, &m_model, &CalendarViewModel::setDayOffset);
    connect(
        m_band, &CalendarNowBandView::openSessionsRequested, this, &CalendarDayView::openSessionsRequested);
    connect(m_band, &CalendarNowBandView::skipRequested, &m_model, &CalendarViewModel::skipOccurrence);
    connect(m_band, &CalendarNowBandView::newScheduleRequested, &m_model,
        &CalendarViewModel::newScheduleOnShownDay);

    connect(&m_model, &CalendarViewModel::stateChanged, this, &CalendarDayView::render);
    // The signal reports later changes only, so the first state is drawn by hand. This comes last
    // because render() needs all four parts, and the agenda reads its actions while it builds its
    // rows.
    render(m_model.state());
}

void CalendarDayView::changeEvent(QEvent* event)
{
    // Day names and the band's words are texts of the program's language.
    if (event->type() == QEvent::LanguageChange)
        render(m_model.state());
    QWidget::changeEvent(event);
}

void CalendarDayView::render(const CalendarViewModel::State& state)
{
    const UserCalendar calendar = m_model.calendar();
    const CalendarDay& day = state.day;
    const QDateTime& now = state.now;

    QList<CalendarWeekDayCell::Look> days;
    // Days are compared as calendar dates, since the current time carries a time of day and a
    // day's start does not match it. A day starting at 00:00 on the 5th and a time of 14:30 on the
    // 5th both give the 5th, so that cell is marked as today.
    const QDate shown = calendar.dateOf(day.start);
    const QDate today = calendar.dateOf(now);
    for (qsizetype i = 0; i < state.week.size(); ++i) {
        const QDateTime& start = state.week.at(i).start;
        const QDate cellDate = calendar.dateOf(start);
        // value() gives a default count if the list of counts is shorter than the week, where at()
        // would be out of range.
        days.append({ cellDate, cellDate == shown, cellDate == today,
            CalendarViewModel::offsetOfDay(start, now, calendar), state.weekScheduleCounts.value(i) });
    }
    m_strip->render(days);
    m_band->render(CalendarNowBand::make(day, now, calendar));
    m_timeline->render(day, now, state.eventsRow);
    const bool any = !day.schedules.isEmpty() || !day.sessions.isEmpty() || !day.events.isEmpty()
        || !day.allDay.isEmpty();
    // A hidden agenda is not rendered and keeps its old rows; the pass that shows it again also
    // renders it.
    m_agenda->setVisible(any);
    if (any)
        m_agenda->render(day, now);
    syncMoveConfirmation(state);
}

void CalendarDayView::open(const CalendarItem& item)
{
    // Items of other kinds, and schedules without an id, have no editor to open and are ignored.
    if (item.kind == CalendarItem::Kind::schedule && item.scheduleId)
        m_model.editSchedule(*item.scheduleId);
}

// Makes the popup follow the model's pending move. No pending move removes the popup, the same id
// leaves it alone, and a different id replaces it.
void CalendarDayView::syncMoveConfirmation(const CalendarViewModel::State& state)
{
    const auto& pending = state.pendingMove;
    if (!pending) {
        if (m_confirmSheet) {
            // The state change may come from the popup's own finished signal, so the sheet is
            // deleted later and not in the middle of its signal.
            m_confirmSheet->deleteLater();
            m_confirmSheet = nullptr;
        }
        return;
    }
    // The state also changes for reasons that have nothing to do with the move. Keeping the popup
    // for the same id spares it a rebuild and leaves the focus where it is.
    if (m_confirm && m_confirm->property("moveId").toUuid() == pending->id)
        return;
    if (m_confirmSheet)
        m_confirmSheet->deleteLater();
    const QString name
        = pending->groupName.value_or(localized("Mac", "calendar.move.title.fallback", "this schedule"));
    ConfirmPopupView::Content content;
    content.title = localized("Mac", "calendar.move.title", "Change %1?").arg(name);
    content.subtitle = moveMessage(*pending, state.now, m_model.calendar());
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = kMoveConfirm;
    m_confirm = new ConfirmPopupView(content);
    m_confirm->setObjectName(CalendarIds::moveConfirm);
    m_confirm->setProperty("moveId", pending->id);
    m_confirmSheet = new PopupSheet(m_confirm, this);
    // A copy, because pending refers to the model's state, which may have changed by the time the
    // user answers.
    const CalendarPendingMove move = *pending;
    connect(m_confirm, &ConfirmPopupView::finished, this, [this, move](ConfirmPopupView::Result result) {
        // Any result other than a confirmation cancels, so the move does not stay pending after
        // the popup has finished.
        if (result == ConfirmPopupView::Result::confirmed)
            m_model.confirmMove(move);
        else
            m_model.cancelMove();
    });
    // The sheet is not part of the column layout, so it is placed by hand, and before show() so
    // that it does not jump.
    placeConfirmation();
    m_confirmSheet->show();
    m_confirmSheet->raise();
    m_confirm->setFocus();
}

void CalendarDayView::placeConfirmation()
{
    if (!m_confirmSheet)
        return;
    // Centres the sheet across the view and puts a third of the spare height above it. In a view
    // 900 high a sheet of 300 starts at (900 - 300) / 3 = 200; if the sheet is the higher one, it
    // starts at 0 so that its top stays in view.
    const QSize size = m_confirmSheet->sizeHint().expandedTo(QSize(ConfirmPopupView::popupWidth, 0));
    m_confirmSheet->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, std::max(0, (height() - size.height()) / 3)), size));
}

void CalendarDayView::resizeEvent(QResizeEvent* event)
{
    placeConfirmation();
    QWidget::resizeEvent(event);
}

} // namespace tarnwick
