/*
 * Builds one day of the calendar from the model and draws the week strip, now band, timeline and
 * agenda from it, so that they agree on day and time. A change of the model's state, the
 * schedules, the skips, the language or the time leads to render(), which rebuilds the day as a
 * whole. Actions run the other way: a child's signal goes to the model or the schedule service,
 * and their change signals bring the result back through render(). The popup that confirms a moved
 * schedule follows the same loop, as render() ends by matching it to the model's pending move.
 */
#include "Tarnwick_Mac/Screens/Calendar/CalendarDayView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "Tarnwick_Mac/Calendar/CalendarItemText.h"
#include "Tarnwick_Mac/Calendar/CalendarNowBand.h"
#include "Tarnwick_Mac/Calendar/CalendarTimeline.h"
#include "Tarnwick_Mac/Calendar/CalendarViewModel.h"
#include "Tarnwick_Mac/Schedules/ScheduleService.h"
#include "Tarnwick_Mac/Schedules/ScheduleText.h"
#include "Tarnwick_Mac/Screens/Calendar/CalendarAgendaView.h"
#include "Tarnwick_Mac/Screens/Calendar/CalendarIds.h"
#include "Tarnwick_Mac/Screens/Calendar/CalendarNowBandView.h"
#include "Tarnwick_Mac/Screens/Calendar/CalendarTimelineView.h"
#include "Tarnwick_Mac/Screens/Calendar/CalendarWeekStripView.h"

#include <QEvent>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kMoveConfirm { "Mac", "calendar.move.confirm", "Change It" };

// Joins one to three sentences with spaces: the old and new times, then the weekdays if the
// schedule runs on more than one, then the lock if the move starts at once.
QString moveMessage(const CalendarPendingMove& move, const QDateTime& now, const UserCalendar& calendar)
{
    QStringList lines;
    // Both times go into one arg() call, which fills %1 and %2 together, so a percent sign in the
    // first text can't be taken for a place marker.
    lines << localized("Mac", "calendar.move.times", "%1 → %2.")
                 .arg(scheduleTimeRangeText(move.schedule), scheduleTimeRangeText(move.moved));
    if (move.schedule.weekdays.size() > 1)
        lines << localized("Mac", "calendar.move.everyDay", "It changes on every day it runs: %1.")
                     .arg(weekdaysText(move.schedule.weekdays));
    if (move.startsNow) {
        // The end comes from the moved schedule's window at `now`; without a window there is no
        // time to name and the sentence is left out.
        if (const auto window = move.moved.window(now, calendar))
            lines << localized("Mac", "calendar.move.startsNow",
                "Its time has already begun today, so it locks now until %1.")
                         .arg(CalendarItemText::timeText(window->end, calendar));
    }
    return lines.join(QLatin1Char(' '));
}

} // namespace

CalendarDayView::CalendarDayView(CalendarViewModel& model, ScheduleService& schedules,
    std::function<UserCalendar()> calendar, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_schedules(schedules)
    , m_calendar(std::move(calendar))
    , m_now(QDateTime::currentDateTimeUtc())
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
    column->addStretch();

    // The lambdas read m_now and m_day when they are called, so they are set once here and still
    // answer for the latest render.
    const auto actions = [this](const CalendarItem& item) { return m_model.actions(item, m_now); };
    m_timeline->setActions(actions);
    m_agenda->setActions(actions);
    m_timeline->setDraggable([this](const CalendarItem& item) {
        return CalendarTimeline::draggableSchedule(item, m_day, m_now, m_schedules.schedules());
    });

    CalendarTimelineCanvas* canvas = m_timeline->canvas();
    connect(canvas, &CalendarTimelineCanvas::drawRequested, this,
        [this](int start, int end) { m_model.newSchedule(m_day.start, start, end); });
    connect(canvas, &CalendarTimelineCanvas::openRequested, this, &CalendarDayView::open);
    connect(canvas, &CalendarTimelineCanvas::moveRequested, this,
        [this](const SessionSchedule& schedule, const SessionSchedule& moved) {
            m_model.moveSchedule(schedule, moved, m_now);
        });
    connect(canvas, &CalendarTimelineCanvas::allowCalendarsRequested, &m_model,
        &CalendarViewModel::connectCalendar);
    connect(m_agenda, &CalendarAgendaView::openRequested, this, &CalendarDayView::open);
    connect(m_strip, &CalendarWeekStripView::dayOffsetChosen, &m_model, &CalendarViewModel::setDayOffset);
    connect(
        m_band, &CalendarNowBandView::openSessionsRequested, this, &CalendarDayView::openSessionsRequested);
    connect(m_band, &CalendarNowBandView::skipRequested, this, [this](const CalendarItem& item) {
        if (item.scheduleId)
            m_schedules.skip(*item.scheduleId, item.start);
    });
    connect(m_band, &CalendarNowBandView::newScheduleRequested, this, [this] {
        // The date is asked from the model again, and the suggested slot is worked out against the
        // same date, so the new schedule's day and times belong together.
        const QDateTime date = m_model.shownDate(m_now);
        const auto [start, end]
            = suggestedScheduleSlot(date, m_now, m_schedules.schedules(), this->calendar());
        m_model.newSchedule(date, start, end);
    });

    connect(&m_model, &CalendarViewModel::stateChanged, this, &CalendarDayView::render);
    connect(&m_schedules, &ScheduleService::schedulesChanged, this, &CalendarDayView::render);
    connect(&m_schedules, &ScheduleService::skippedChanged, this, &CalendarDayView::render);
    // Fills the children at once with the time taken at construction; the host's setNow() replaces
    // it later.
    render();
}

void CalendarDayView::setNow(const QDateTime& now)
{
    m_now = now;
    render();
}

void CalendarDayView::changeEvent(QEvent* event)
{
    // Day names and the band's words are texts of the program's language.
    if (event->type() == QEvent::LanguageChange)
        render();
    QWidget::changeEvent(event);
}

UserCalendar CalendarDayView::calendar() const
{
    // An empty function, the constructor's default, means the user's current calendar. It is asked
    // on each call and not stored, so a changed calendar takes effect at the next render.
    return m_calendar ? m_calendar() : UserCalendar::current();
}

void CalendarDayView::render()
{
    const UserCalendar calendar = this->calendar();
    const QDateTime date = m_model.shownDate(m_now);
    // m_day has to be set before the children render: the timeline's drag and draw callbacks read
    // it.
    m_day = m_model.day(date, m_now);

    QList<CalendarWeekDayCell::Look> days;
    // Days are compared as dates in the user's calendar, not as QDateTime values: m_now carries a
    // time of day and would not equal the start of today.
    const QDate shown = calendar.dateOf(m_day.start);
    const QDate today = calendar.dateOf(m_now);
    for (const QDateTime& start : m_model.weekDays(m_now)) {
        const QDate cellDate = calendar.dateOf(start);
        days.append({ cellDate, cellDate == shown, cellDate == today,
            CalendarViewModel::offsetOfDay(start, m_now, calendar),
            int(m_model.activeSchedules(start).size()) });
    }
    m_strip->render(days);
    m_band->render(CalendarNowBand::make(m_day, m_now, calendar));
    m_timeline->render(m_day, m_now, m_model.state().eventsRow);
    const bool any = !m_day.schedules.isEmpty() || !m_day.sessions.isEmpty() || !m_day.events.isEmpty()
        || !m_day.allDay.isEmpty();
    // The agenda shows if at least one of the four lists holds something; a day with just one
    // all-day event is enough. On an empty day it is hidden and not rendered, so it keeps its
    // former rows out of sight until the next day with content.
    m_agenda->setVisible(any);
    if (any)
        m_agenda->render(m_day, m_now);
    syncMoveConfirmation();
}

void CalendarDayView::open(const CalendarItem& item)
{
    // Sessions and calendar events have no editor here, so opening one of them does nothing.
    if (item.kind == CalendarItem::Kind::schedule && item.scheduleId)
        m_model.editSchedule(*item.scheduleId);
}

// Brings the popup in line with the model's pending move and can be called any number of times: no
// move closes the sheet, the same move leaves it alone, another move replaces it.
void CalendarDayView::syncMoveConfirmation()
{
    const auto& pending = m_model.state().pendingMove;
    if (!pending) {
        if (m_confirmSheet) {
            // The popup's own finished signal can lead here through the model, so the sheet is
            // deleted later, once that signal has returned, and not in the middle of it.
            m_confirmSheet->deleteLater();
            m_confirmSheet = nullptr;
        }
        return;
    }
    // The move's id is kept on the popup as a property. Without this check each minute's render
    // would build a new sheet and take the focus again while the user is deciding.
    if (m_confirm && m_confirm->property("moveId").toUuid() == pending->id)
        return;
    if (m_confirmSheet)
        m_confirmSheet->deleteLater();
    const QString name = m_model.groupName(pending->schedule)
                             .value_or(localized("Mac", "calendar.move.title.fallback", "this schedule"));
    ConfirmPopupView::Content content;
    content.title = localized("Mac", "calendar.move.title", "Change %1?").arg(name);
    content.subtitle = moveMessage(*pending, m_now, calendar());
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = kMoveConfirm;
    m_confirm = new ConfirmPopupView(content);
    m_confirm->setObjectName(CalendarIds::moveConfirm);
    m_confirm->setProperty("moveId", pending->id);
    m_confirmSheet = new PopupSheet(m_confirm, this);
    // `pending` refers into the model's state, which may have changed by the time the user
    // answers, so the handler carries its own copy of the move.
    const CalendarPendingMove move = *pending;
    connect(m_confirm, &ConfirmPopupView::finished, this, [this, move](ConfirmPopupView::Result result) {
        if (result == ConfirmPopupView::Result::confirmed)
            m_model.confirmMove(move);
        else
            m_model.cancelMove();
    });
    // Placed before it is shown, so that it doesn't first appear elsewhere and jump. The sheet is
    // not in the column layout, so its geometry is set by hand.
    placeConfirmation();
    m_confirmSheet->show();
    m_confirmSheet->raise();
    m_confirm->setFocus();
}

void CalendarDayView::placeConfirmation()
{
    if (!m_confirmSheet)
        return;
    // Centred across, with a third of the spare height above it and never above the top edge. In a
    // view of 900 × 700 a sheet of 500 × 250 lands at x = 200, y = 150; in a view 200 high, y is
    // 0.
    const QSize size = m_confirmSheet->sizeHint().expandedTo(QSize(ConfirmPopupView::popupWidth, 0));
    m_confirmSheet->setGeometry(
        QRect(QPoint((width() - size.width()) / 2, std::max(0, (height() - size.height()) / 3)), size));
}

void CalendarDayView::resizeEvent(QResizeEvent* event)
{
    // No layout moves the sheet, so it has to be placed again whenever the view changes size.
    placeConfirmation();
    QWidget::resizeEvent(event);
}

} // namespace tarnwick
