/*
 * Turns the limit service's two signals into localized texts for the panel and carries out what
 * the card's buttons ask for. A time up builds a card whose actions call back into this presenter.
 * From there, more time is requested from the service, and the emergency exit opens as a popup
 * through the view manager.
 */
#include "TarnwickApp/Presenters/TimeLimitPresenter.h"

#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Presenters/ForegroundSwitching.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/TimeLimits/TimeLimitService.h"
#include "TarnwickApp/TimeLimits/TimeLimitsPopups.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"

namespace tarnwick {

// Keeps a function rather than a calendar and calls it at each budget lookup, so the calendar is
// not frozen at launch. An empty function is replaced by UserCalendar::current.
TimeLimitPresenter::TimeLimitPresenter(TimeLimitService& service, ViewManager& viewManager,
    FloatingPanelHost& host, platform::EventSounds& sounds, ForegroundSwitching& foreground,
    const Clock& clock, TimerFactory& timers, std::function<UserCalendar()> calendar)
    : m_service(service)
    , m_viewManager(viewManager)
    , m_foreground(foreground)
    , m_clock(clock)
    , m_calendar(calendar ? std::move(calendar) : std::function<UserCalendar()>(&UserCalendar::current))
    , m_panel(host, sounds, timers)
{
    // m_receiver is the last member and so is destroyed first, which ends these connections before
    // the panel goes.
    QObject::connect(&service, &TimeLimitService::headsUp, &m_receiver,
        [this](const TimeLimit& limit, int minutesLeft) { showHeadsUp(limit, minutesLeft); });
    QObject::connect(&service, &TimeLimitService::timeUp, &m_receiver,
        [this](const TimeLimit& limit, const FrontmostThing& thing) { showTimeUp(limit, thing); });
}

TimeLimitPresenter::~TimeLimitPresenter() = default;

QString TimeLimitPresenter::groupTitle(const TimeLimit& limit) const
{
    const std::optional<AppGroup> group = m_service.appGroupForLimit(limit);
    // A limit whose group can no longer be found still gets a readable title.
    if (!group)
        return localized("Mac", "timeLimits.groupMissing", "Deleted app group");
    return PresetAppGroup::displayName(group->id, group->name);
}

qint64 TimeLimitPresenter::todaysBudget(const TimeLimit& limit) const
{
    const int weekday = m_calendar().dateOf(m_clock.now()).dayOfWeek(); // 1 Monday … 7 Sunday
    const bool weekend = weekday == Qt::Saturday || weekday == Qt::Sunday;
    // The weekend budget needs both a Saturday or Sunday and a value: with 60 and a weekend 90,
    // Sunday gives 90 and Monday 60. Without a weekend value each day gives 60.
    return weekend && limit.weekendMinutes ? *limit.weekendMinutes : limit.minutes;
}

void TimeLimitPresenter::showHeadsUp(const TimeLimit& limit, int minutesLeft)
{
    const QString title = groupTitle(limit);
    const QString duration = formattedDuration(minutesLeft);
    // Upper-cased the same way in every language.
    const QString kicker
        = localized("Mac", "timeLimits.headsUp.kicker", "TIME LIMIT · %1").arg(title.toUpper());
    const QString line = localized("Mac", "timeLimits.headsUp.line", "%1 left today.").arg(duration);
    m_panel.showHeadsUp(kicker, line);
}

TimeUpCard TimeLimitPresenter::timeUpCard(const TimeLimit& limit, const FrontmostThing& thing)
{
    const QString title = groupTitle(limit);
    const QString budget = formattedDuration(int(todaysBudget(limit)));
    TimeUpCard card;
    card.title = localized("Mac", "timeLimits.card.title", "Time's up for %1").arg(title);
    card.isStrict = limit.mode == TimeLimitMode::strict;
    card.line = card.isStrict
        ? localized("Mac", "timeLimits.card.line.strict", "You've used today's %1. It opens again tomorrow.")
              .arg(budget)
        : localized("Mac", "timeLimits.card.line.soft",
            "You've used today's %1. Take 5 more minutes, or leave it for today.")
              .arg(budget);
    // Limit and thing are captured by value, as the references passed in may be gone when a button
    // is pressed. Both actions are set for either kind of card; the model runs the one that fits
    // isStrict.
    card.onMore = [this, limit, thing] { grantMoreTime(limit, thing); };
    card.onEmergencyExit = [this, limit] { openEmergencyExit(limit); };
    return card;
}

void TimeLimitPresenter::showTimeUp(const TimeLimit& limit, const FrontmostThing& thing)
{
    m_panel.showTimeUp(timeUpCard(limit, thing));
}

void TimeLimitPresenter::grantMoreTime(const TimeLimit& limit, const FrontmostThing& thing)
{
    // When the service does not grant the time, the application is not brought back either.
    if (!m_service.addFiveMinutes(limit.id))
        return;
    // A closed browser tab is not reopened; an application is brought back.
    if (!thing.host)
        m_foreground.bringApplicationForward(thing.bundleID);
}

void TimeLimitPresenter::openEmergencyExit(const TimeLimit& limit)
{
    // The card takes clicks without activating this program, so it has to come forward for the
    // popup to be seen.
    m_foreground.bringThisApplicationForward();
    m_viewManager.present(TimeLimitsPopups::timeLimitEmergencyExit(limit), true);
}

} // namespace tarnwick
