/*
 * Holds the wording of the session screens as compile-time constants, next to the functions that
 * choose among them and fill them in. Each constant pairs a lookup key with its English text and
 * becomes a string when resolve() is called, so a view has to resolve it again after a language
 * change. Texts with %1 or %2 are patterns: resolved without arg() they would show the marker
 * itself. As inline constexpr variables they can be included from many sources and still be one
 * definition.
 */
#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickCore/Localization.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace tarnwick {

// A forward declaration is enough because AppGroup appears here by reference alone; code that
// reads its fields includes its header.
struct AppGroup;

// The user-visible texts of the session screens, shared by their view models and views.
namespace SessionTexts {

inline constexpr LocalizedText startTitle { "Mac", "sessions.start.title", "Start a session" };
inline constexpr LocalizedText whatToLock { "Mac", "sessions.whatToLock", "What to lock" };
inline constexpr LocalizedText lengthTitle { "Mac", "sessions.start.length.title", "How long" };
inline constexpr LocalizedText lengthTimed { "Mac", "sessions.start.length.timed", "For a set time" };
// The open-ended choice. A session without goal minutes is the one SessionsViewModel::kindOf calls
// openEnded, and its planned end reads as lockedUntilUnlocked.
inline constexpr LocalizedText lengthUntilUnlocked { "Mac", "sessions.start.length.untilUnlocked",
    "Until I unlock" };
inline constexpr LocalizedText untilUnlockedSubtitle { "Mac", "sessions.start.length.untilUnlocked.subtitle",
    "Runs until you press Unlock." };
inline constexpr LocalizedText strictTitle { "Mac", "sessions.start.strict.title", "Strict Mode" };
// States a rule that SessionsViewModel::endActiveSession follows: for a strict session it opens
// the emergency exit and not the ordinary confirmation. Change the two together.
inline constexpr LocalizedText strictSubtitle { "Mac", "sessions.start.strict.subtitle",
    "Blocked apps are quit, and only an emergency exit ends the session early." };
inline constexpr LocalizedText startUntilUnlocked { "Mac", "sessions.start.button.untilUnlocked",
    "Lock until I unlock" };
// %1 is the chosen length, already worded, since the pattern carries no unit of its own.
inline constexpr LocalizedText startTimed { "Mac", "sessions.start.button.timed", "Lock for %1" };
inline constexpr LocalizedText noGroups { "Mac", "sessions.start.noGroups",
    "A session locks an app group. Make one first, with the apps and websites you want blocked." };
inline constexpr LocalizedText createGroup { "Mac", "sessions.start.createGroup", "Create an App Group" };

inline constexpr LocalizedText bannerTitle { "Mac", "sessions.banner.title", "Lock in" };
// The two literals are joined into one string by the compiler, so the space that ends the first
// piece is what separates "until" from "you".
inline constexpr LocalizedText bannerSubtitle { "Mac", "sessions.banner.subtitle",
    "A session locks an app group: its apps are hidden and its websites closed until the time's up, or until "
    "you unlock it." };
inline constexpr LocalizedText recentTitle { "Mac", "sessions.recent.title", "Recent sessions" };
inline constexpr LocalizedText recentEmpty { "Mac", "sessions.recent.empty", "No sessions yet" };
inline constexpr LocalizedText recentEmptySubtitle { "Mac", "sessions.recent.empty.subtitle",
    "Sessions you finish on this computer show here." };
// %1 is the start, with or without its day, and %2 the duration; recentSubtitle fills both. A
// translation may swap them, because the numbers and not the positions decide what goes where.
inline constexpr LocalizedText recentRowSubtitle { "Mac", "sessions.recent.row.subtitle", "%1 · %2" };

inline constexpr LocalizedText kicker { "Mac", "sessions.active.kicker", "Session in progress" };
inline constexpr LocalizedText kickerStrict { "Mac", "sessions.active.kicker.strict", "Strict session" };
// Used by plannedEndText when the session has no goal end time; lockedUntil below is its
// counterpart for a session that has one.
inline constexpr LocalizedText lockedUntilUnlocked { "Mac", "sessions.active.untilUnlocked",
    "Locked until you unlock it" };
// %1 is a local clock time without a date, so an end that falls on the next day shows its time
// alone.
inline constexpr LocalizedText lockedUntil { "Mac", "sessions.active.until", "Locked until %1" };
inline constexpr LocalizedText blocking { "Mac", "sessions.active.blocking", "Blocking" };
inline constexpr LocalizedText allowing { "Mac", "sessions.active.allowing", "Only allowing" };
inline constexpr LocalizedText more { "Mac", "sessions.active.more", "+%1" };

inline constexpr LocalizedText mostBlockedTitle { "Mac", "sessions.mostBlocked.title", "Most blocked" };
inline constexpr LocalizedText mostBlockedCardTitle { "Mac", "sessions.mostBlocked.card.title",
    "Apps and websites" };
inline constexpr LocalizedText mostBlockedEmptySubtitle { "Mac", "sessions.mostBlocked.empty.subtitle",
    "Apps and websites your sessions block show here, by how long they were locked." };
// sessionCountText uses this for exactly one session and sessionCount for every other number. The
// number is written into this text, so it takes no argument.
inline constexpr LocalizedText sessionCountOne { "Mac", "sessions.count.one", "1 session" };
inline constexpr LocalizedText sessionCount { "Mac", "sessions.count", "%1 sessions" };

inline constexpr LocalizedText trayNoSession { "Mac", "menuBar.noSession", "No session running" };
inline constexpr LocalizedText trayOpen { "Mac", "menuBar.open", "Open Tarnwick" };
inline constexpr LocalizedText traySettings { "Mac", "menuBar.settings", "Settings…" };
inline constexpr LocalizedText trayQuit { "Mac", "menuBar.quit", "Quit" };

// %1 names what is being unlocked. This wording fits an open-ended session, which has no planned
// end to cut short; endEarlyTitle is worded for one that does.
inline constexpr LocalizedText unlockTitle { "Mac", "sessions.unlock.title", "Unlock %1?" };
inline constexpr LocalizedText unlockSubtitle { "Mac", "sessions.unlock.subtitle",
    "Its apps and websites open again." };
inline constexpr LocalizedText endEarlyTitle { "Mac", "sessions.endEarly.title", "End %1 early?" };
inline constexpr LocalizedText endEarlySubtitle { "Mac", "sessions.endEarly.subtitle",
    "Its apps and websites open again, and the session is saved as ended early." };

inline constexpr LocalizedText emergencyTitle { "Mac", "sessions.emergency.title", "Use an emergency exit?" };
// %1 is the session's name and %2 the monthly allowance. The allowance is an argument so that the
// sentence need not change when the number does.
inline constexpr LocalizedText emergencySubtitle { "Mac", "sessions.emergency.subtitle",
    "%1 is a strict session, so it can only end early with an emergency exit. You get %2 a month on this "
    "computer." };
inline constexpr LocalizedText emergencyConfirm { "Mac", "sessions.emergency.confirm", "Use Emergency Exit" };
// The first number is what remains and the second the whole allowance: 2 left out of 3 reads "2/3
// left this month".
inline constexpr LocalizedText emergencyRemaining { "Mac", "sessions.emergency.remaining",
    "%1/%2 left this month" };
inline constexpr LocalizedText emergencyErrorTitle { "Mac", "sessions.emergency.error.title",
    "Couldn't use an emergency exit" };

// The three titles that endedTitle chooses from. Completed and unlocked sessions have their own,
// and every other outcome shares endedEarly, so a new outcome would read "Session ended early"
// until it is given a case.
inline constexpr LocalizedText endedCompleted { "Mac", "sessions.complete", "Session complete" };
inline constexpr LocalizedText endedUnlocked { "Mac", "sessions.ended.unlocked.title", "Unlocked" };
inline constexpr LocalizedText endedEarly { "Mac", "sessions.ended.early.title", "Session ended early" };
// %1 is filled from SessionRules::minimumSessionMinutes, which keeps the sentence in step with the
// limit. Shown in place of endedSummary, not after it.
inline constexpr LocalizedText endedDiscarded { "Mac", "sessions.ended.discarded",
    "It was under %1 minutes, so it isn't saved to your history." };
// %1 is the group's display name and %2 the formatted time the session ran, which can be shorter
// than its goal.
inline constexpr LocalizedText endedSummary { "Mac", "sessions.ended.summary", "%1 was locked for %2." };

// The one-line summary of what a session on `group` blocks.
QString appGroupSummary(const AppGroup& group);
// The name to show for the session's group: a built-in group's translated name, else the stored one.
QString groupName(const LockSession& session);
// The outcome word of a recent row (running when there is none).
LocalizedText outcomeLabel(std::optional<LockSession::Outcome> outcome);
// Whether the outcome is shown in the success colour.
bool isSuccessOutcome(std::optional<LockSession::Outcome> outcome);
// Returns the unresolved text, as outcomeLabel does, so the caller decides when to resolve it and
// can do so again in a new language.
LocalizedText endedTitle(std::optional<LockSession::Outcome> outcome);
// The summary of an ended session, or the note that it was too short to keep.
QString endedSubtitle(const LockSession& session, const QDateTime& now);
// "Locked until 10:45", or the open-ended line.
QString plannedEndText(const LockSession& session);
// "Jan 15, 10:00 · 45m" (the date only when `showsDay`).
QString recentSubtitle(const LockSession& session, bool showsDay, const QDateTime& now);
// Expects a finished count and handles the singular itself, so callers should not add a noun.
QString sessionCountText(int sessions);

} // namespace SessionTexts
} // namespace tarnwick
