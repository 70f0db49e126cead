/*
 * Turns sessions, outcomes and app groups into finished, translated strings. Fixed wordings are
 * held as LocalizedText and resolved inside each call, so a string follows the language in force
 * at that moment and goes stale if a caller keeps it across a language change. Nothing here stores
 * state or reads the clock: functions that need the present take `now`, so one caller can word
 * many sessions at the same instant. Times are converted to local time just before they are
 * formatted.
 */
#include "TarnwickApp/Sessions/SessionTexts.h"

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickApp/AppGroups/AppGroupCountTexts.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickCore/AppLanguage.h"
#include "TarnwickCore/PresetAppGroup.h"
#include "TarnwickCore/SessionRules.h"

#include <QLocale>

namespace tarnwick::SessionTexts {
namespace {

// Four whole sentences rather than joined fragments, so that a translation can order the apps and
// websites as its grammar needs.
constexpr LocalizedText kSummaryBlockAppsOnly { "Mac", "sessions.start.group.summary.block.appsOnly",
    "Blocks %1" };
constexpr LocalizedText kSummaryBlock { "Mac", "sessions.start.group.summary.block", "Blocks %1 and %2" };
constexpr LocalizedText kSummaryAllowAppsOnly { "Mac", "sessions.start.group.summary.allow.appsOnly",
    "Blocks every app except %1" };
constexpr LocalizedText kSummaryAllow { "Mac", "sessions.start.group.summary.allow",
    "Blocks everything except %1 and %2" };

constexpr LocalizedText kOutcomeCompleted { "Mac", "sessions.outcome.completed", "Completed" };
constexpr LocalizedText kOutcomeUnlocked { "Mac", "sessions.outcome.unlocked", "Unlocked" };
constexpr LocalizedText kOutcomeEndedEarly { "Mac", "sessions.outcome.endedEarly", "Ended early" };
constexpr LocalizedText kOutcomeEmergency { "Mac", "sessions.outcome.emergency", "Emergency exit" };
constexpr LocalizedText kOutcomeRunning { "Mac", "sessions.outcome.running", "Running" };

QString shortTime(const QDateTime& time)
{
    return clockTimeText(time.toLocalTime().time());
}

} // namespace

// Picks one of four sentences from two choices: block or allow, and with or without websites. A
// block group with blocksWebsites off, for example, gets "Blocks %1" with the worded app count,
// and its website count is left out even if the group lists some.
QString appGroupSummary(const AppGroup& group)
{
    const QString apps = AppGroupCountTexts::apps(group.apps.size());
    const QString sites = AppGroupCountTexts::websites(group.websites.size());
    if (group.blockType == AppGroupBlockingType::block)
        return group.blocksWebsites ? kSummaryBlock.resolve().arg(apps, sites)
                                    : kSummaryBlockAppsOnly.resolve().arg(apps);
    return group.blocksWebsites ? kSummaryAllow.resolve().arg(apps, sites)
                                : kSummaryAllowAppsOnly.resolve().arg(group.apps.size());
}

QString groupName(const LockSession& session)
{
    return PresetAppGroup::displayName(session.groupId, session.groupName);
}

LocalizedText outcomeLabel(std::optional<LockSession::Outcome> outcome)
{
    if (!outcome)
        return kOutcomeRunning;
    // There is no default case, so a compiler that checks enum switches can point here when an
    // outcome is added. The return after the switch covers a value outside the listed ones.
    switch (*outcome) {
    case LockSession::Outcome::completed:
        return kOutcomeCompleted;
    case LockSession::Outcome::unlocked:
        return kOutcomeUnlocked;
    case LockSession::Outcome::endedEarly:
        return kOutcomeEndedEarly;
    case LockSession::Outcome::emergency:
        return kOutcomeEmergency;
    }
    return kOutcomeRunning;
}

bool isSuccessOutcome(std::optional<LockSession::Outcome> outcome)
{
    // Comparing an empty optional with a value gives false, so a running session is not a success
    // and needs no check of its own.
    return outcome == LockSession::Outcome::completed || outcome == LockSession::Outcome::unlocked;
}

LocalizedText endedTitle(std::optional<LockSession::Outcome> outcome)
{
    if (outcome == LockSession::Outcome::completed)
        return endedCompleted;
    if (outcome == LockSession::Outcome::unlocked)
        return endedUnlocked;
    // The fallback takes in an emergency exit and a missing outcome as well as endedEarly.
    return endedEarly;
}

QString endedSubtitle(const LockSession& session, const QDateTime& now)
{
    // Tested first because a discarded session gets the note about the minimum length instead of
    // its name and duration.
    if (session.isDiscarded)
        return endedDiscarded.resolve().arg(SessionRules::minimumSessionMinutes);
    // Both values go in through one arg() call, which replaces in a single pass. With chained
    // calls, a group name containing "%2" would have the duration put inside it.
    return endedSummary.resolve().arg(groupName(session), formattedDuration(session.elapsedMinutes(now)));
}

QString plannedEndText(const LockSession& session)
{
    const std::optional<QDateTime> end = session.goalEndTime();
    if (!end)
        return lockedUntilUnlocked.resolve();
    return lockedUntil.resolve().arg(shortTime(*end));
}

QString recentSubtitle(const LockSession& session, bool showsDay, const QDateTime& now)
{
    const QDateTime start = session.startTime.toLocalTime();
    QString when = shortTime(start);
    // The day is put in front of the time within `when`, so the row pattern keeps two places
    // either way: "10:00" becomes "Jan 15, 10:00" and then fills %1.
    if (showsDay) {
        const QString day = shortDayText(start.date(), wordingLocale(), false);
        when = QStringLiteral("%1, %2").arg(day, when);
    }
    return recentRowSubtitle.resolve().arg(when, formattedDuration(session.elapsedMinutes(now)));
}

QString sessionCountText(int sessions)
{
    // Exactly 1 has its own wording; 0 takes the general one and reads "0 sessions".
    if (sessions == 1)
        return sessionCountOne.resolve();
    return sessionCount.resolve().arg(sessions);
}

} // namespace tarnwick::SessionTexts
