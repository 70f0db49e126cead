/*
 * Models another user's session as either active or completed, and picks the sessions worth
 * listing. The constructor chooses the state once, from whether an end time is given, and the goal
 * and duration rules then belong to that state. Both list functions share isTooShortToShow, so
 * they agree on which entries count.
 */
#include "TarnwickCore/Social/SocialSessionEntry.h"

namespace tarnwick {
namespace {

constexpr qint64 shortestShownSeconds = 300;

} // namespace

QDateTime SocialSessionEntry::ActiveState::goalEndTime() const
{
    // An open-ended session gets a fixed far-off date, so callers can compare end times without a
    // special case.
    if (!goalMinutes)
        return QDateTime(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
    return startTime.addSecs(qint64(*goalMinutes) * 60);
}

bool SocialSessionEntry::ActiveState::isGoalReached(const QDateTime& now) const
{
    if (!goalMinutes)
        return false;
    // The goal counts as reached at the exact end moment, not just after it.
    return goalEndTime() <= now;
}

qint64 SocialSessionEntry::CompletedState::durationMinutes() const
{
    // Integer division truncates toward zero, also for an end before the start.
    return startTime.msecsTo(endTime) / 60000;
}

bool SocialSessionEntry::CompletedState::isGoalReached() const
{
    // A finished session without a goal counts as reached, while a running one does not.
    if (!goalMinutes)
        return true;
    // Works on truncated minutes: 24 min 59 s gives 24 and misses a goal of 25.
    return durationMinutes() >= *goalMinutes;
}

// The session type is copied into the active state before it is moved into m_sessionType. This
// relies on m_state being declared first in the class.
SocialSessionEntry::SocialSessionEntry(QDateTime startTime, std::optional<QDateTime> endTime,
    std::optional<int> goalMinutes, SocialSessionType sessionType, ItemCategory itemCategory,
    std::optional<SessionActivityCategory> activityCategory)
    : m_state(endTime ? State(CompletedState { startTime, *endTime, goalMinutes })
                      : State(ActiveState { startTime, goalMinutes, sessionType }))
    , m_sessionType(std::move(sessionType))
    , m_itemCategory(itemCategory)
    , m_activityCategory(activityCategory)
{ }

QDateTime SocialSessionEntry::startTime() const
{
    return std::visit([](const auto& state) { return state.startTime; }, m_state);
}

bool SocialSessionEntry::isTooShortToShow() const
{
    const CompletedState* done = completed();
    // Compared in milliseconds, so 299,999 is too short and 300,000 is shown. A running session is
    // never too short.
    return done && done->startTime.msecsTo(done->endTime) < shortestShownSeconds * 1000;
}

std::vector<SocialSessionEntry> visibleSessions(const std::vector<SocialSessionEntry>& history)
{
    std::vector<SocialSessionEntry> visible;
    for (const SocialSessionEntry& entry : history)
        if (!entry.isTooShortToShow())
            visible.push_back(entry);
    return visible;
}

std::optional<SocialSessionEntry> latestSession(const std::vector<SocialSessionEntry>& history)
{
    std::optional<SocialSessionEntry> latest;
    for (const SocialSessionEntry& entry : history) {
        if (entry.isTooShortToShow())
            continue;
        // The strict comparison keeps the earlier list entry when two start at the same time.
        if (!latest || latest->startTime() < entry.startTime())
            latest = entry;
    }
    return latest;
}

} // namespace tarnwick
