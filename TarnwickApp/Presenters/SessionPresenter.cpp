/*
 * Connects the session service's start, knock and end signals to what the user sees outside the
 * main window. Each handler has the public builder methods turn the session into finished,
 * localized texts and icons, then hands these to the overlay or the knock panel, which look after
 * windows and timing. The end of a session also presents a popup through the view manager. The
 * builders show nothing themselves; those that depend on the current time read it from the
 * injected clock.
 */
#include "TarnwickApp/Presenters/SessionPresenter.h"

#include "TarnwickApp/AppGroups/InstalledApps.h"
#include "TarnwickApp/Calendar/FormattedDuration.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Sessions/SessionService.h"
#include "TarnwickApp/Sessions/SessionsPopups.h"
#include "TarnwickApp/Shell/AppPopup.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PresetAppGroup.h"

#include <QLocale>
#include <cmath>

namespace tarnwick {

SessionPresenter::SessionPresenter(SessionService& sessions, ViewManager& viewManager,
    InstalledApps& installedApps, FloatingPanelHost& host, platform::EventSounds& sounds, const Clock& clock,
    TimerFactory& timers)
    : m_viewManager(viewManager)
    , m_installedApps(installedApps)
    , m_clock(clock)
    , m_overlay(host, sounds, timers)
    , m_knockPanel(host, sounds, clock, timers)
{
    // The lambdas capture this, so m_receiver is the context object that ends the connections. As
    // the last member it is destroyed first, before the overlay and the knock panel that the
    // lambdas use.
    QObject::connect(&sessions, &SessionService::started, &m_receiver,
        [this](const LockSession& session) { showLockOn(session); });
    QObject::connect(&sessions, &SessionService::knocked, &m_receiver,
        [this](const LockSession& session, const SessionKnock& knock) { showKnock(session, knock); });
    QObject::connect(&sessions, &SessionService::ended, &m_receiver,
        [this](const LockSession& session) { showUnlock(session); });
}

SessionPresenter::~SessionPresenter() = default;

void SessionPresenter::showLockOn(const LockSession& session)
{
    m_overlay.showLockOn(lockOnInfo(session));
}

void SessionPresenter::showKnock(const LockSession& session, const SessionKnock& knock)
{
    // The title's wording and the count handed to the panel both come from session.knocks, so they
    // agree.
    const QString title = knockTitle(knock.name, session.knocks);
    // A browser blocked whole for its private windows says why, or it would look like a mistake.
    const QString subtitle = knock.cause == SessionKnock::Cause::unseenPrivateWindow
        ? localized("Mac", "knock.subtitle.privateWindow",
            "Tarnwick cannot see into its private windows, so it stays blocked while one is open.")
        : knockSubtitle(session);
    const KnockIcon icon = knockIcon(knock.bundleID);
    m_knockPanel.show(title, subtitle, session.knocks, icon);
}

void SessionPresenter::showUnlock(const LockSession& session)
{
    m_overlay.showUnlock(unlockInfo(session));
    m_viewManager.present(SessionsPopups::sessionEnded(session), true);
}

LockOnInfo SessionPresenter::lockOnInfo(const LockSession& session) const
{
    LockOnInfo info;
    // Strict is tested first, so a strict session that a schedule started reads STRICT.
    if (session.isStrict)
        info.kicker = localized("Mac", "lockOn.kicker.strict", "STRICT");
    else if (session.scheduleId)
        info.kicker = localized("Mac", "lockOn.kicker.scheduled", "LOCKED ON SCHEDULE");
    else
        info.kicker = localized("Mac", "lockOn.kicker", "LOCKED");
    info.title = PresetAppGroup::displayName(session.groupId, session.groupName);
    if (const std::optional<QDateTime> end = session.goalEndTime()) {
        // Shown in local time and without a date, so an end after midnight reads as a plain time
        // of day.
        const QString time = clockTimeText(end->toLocalTime().time());
        info.line = session.isStrict
            ? localized("Mac", "lockOn.line.strict", "Until %1. Only an emergency exit ends it early.")
                  .arg(time)
            : localized("Mac", "lockOn.line.timed", "Until %1.").arg(time);
    } else {
        info.line = localized("Mac", "lockOn.line.untilUnlocked", "Until you press Unlock.");
    }
    // mid() stops at the end of the list: a group of 3 apps gives 3 icons, one of 25 gives the
    // first 10.
    for (const GroupApp& app : session.apps.mid(0, maxLockOnIcons))
        info.icons.append(m_installedApps.icon(app.bundleID));
    info.isStrict = session.isStrict;
    return info;
}

// Picks the wording by count: up to 1, exactly 2, 3 to 5, 6 to 15, and 16 or more. A count of zero
// would read as the first knock.
QString SessionPresenter::knockTitle(const QString& name, qint64 knocks)
{
    const QString count = QString::number(knocks);
    if (knocks <= 1)
        return localized("Mac", "knock.title.first", "%1 knocked. The door held.").arg(name);
    if (knocks == 2)
        return localized("Mac", "knock.title.second", "%1 knocked again. Still holding.").arg(name);
    if (knocks <= 5)
        return localized(
            "Mac", "knock.title.few", "%1 knocked. That's %2. The door isn't counting, but we are.")
            .arg(name, count);
    // The count comes first in this text, so the arguments swap places. The two-argument arg()
    // fills both in one pass, so a "%2" inside an app's name is left as it is.
    if (knocks <= 15)
        return localized("Mac", "knock.title.many", "%1 knocks from %2. The lock doesn't mind.")
            .arg(count, name);
    return localized("Mac", "knock.title.lots", "%1, %2 times. Bold strategy. Door's still a door.")
        .arg(name, count);
}

QString SessionPresenter::knockSubtitle(const LockSession& session) const
{
    const std::optional<QDateTime> end = session.goalEndTime();
    if (!end)
        return localized("Mac", "knock.subtitle.untilUnlocked", "Locked until you press Unlock.");
    const double seconds = double(m_clock.now().msecsTo(*end)) / 1000.0;
    // Rounds up, so 61 seconds left read as 2 minutes and 59 seconds as 1; rounding down would
    // show less time than remains.
    int minutes = int(std::ceil(seconds / 60.0));
    // At or past the planned end the session still reads one minute.
    if (minutes < 2)
        minutes = 1;
    return localized("Mac", "knock.subtitle.timed", "Locked for another %1.").arg(formattedDuration(minutes));
}

KnockIcon SessionPresenter::knockIcon(const std::optional<QString>& bundleID) const
{
    if (!bundleID)
        return KnockIcon::website();
    return KnockIcon { m_installedApps.icon(*bundleID), false };
}

UnlockInfo SessionPresenter::unlockInfo(const LockSession& session) const
{
    // One reading of the clock feeds both the text and the confetti rule, so they agree at the
    // 10-minute edge.
    const int minutes = session.elapsedMinutes(m_clock.now());
    const QString duration = formattedDuration(minutes);
    const std::optional<LockSession::Outcome> outcome = session.outcome;
    UnlockInfo info;
    // A missing outcome also reads UNLOCKED, since an empty optional never equals a value.
    info.kicker = outcome == LockSession::Outcome::completed
        ? localized("Mac", "unlock.kicker.held", "HELD")
        : localized("Mac", "unlock.kicker.unlocked", "UNLOCKED");
    info.title = localized("Mac", "unlock.title", "%1 is open")
                     .arg(PresetAppGroup::displayName(session.groupId, session.groupName));
    info.line = localized("Mac", "unlock.line", "Locked for %1.").arg(duration);
    // A completed session gets confetti however short it was. One unlocked by hand needs 10
    // minutes, so 9 give none; other outcomes, or none, give none either.
    info.confetti = outcome == LockSession::Outcome::completed
        || (outcome == LockSession::Outcome::unlocked && minutes >= 10);
    return info;
}

} // namespace tarnwick
