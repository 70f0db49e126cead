#pragma once

#include "TarnwickApp/Garden/BerryBushState.h"
#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUuid>
#include <exception>
#include <functional>
#include <optional>

namespace tarnwick {

class AnalyticsHub;
class BerryRepository;
class SessionService;
class Settings;

// The one owner of the berry game's state: loads it, seeds a new bush, ripens berries for finished
// sessions, picks them, moves visitors in and stores every change at once. No operation fails toward
// its caller: errors go to the program's log and to analytics. Main thread.
//
// Ripening: a session of 30 minutes or more that reached its goal or was unlocked (not ended early,
// not by an emergency exit, not discarded) ripens one berry, at most three per local day.
class BerryService final : public QObject
{
    Q_OBJECT

public:
    static constexpr int ripeningMinutes = 30;
    static constexpr int ripeningsPerDay = 3;
    // The source text of a berry ripened by a session.
    static QString sessionSource() { return QStringLiteral("session"); }

    // `random` gives numbers from 0 up to 1 for the kinds of ripening berries; the system's generator
    // when not given.
    BerryService(BerryRepository& repository, AnalyticsHub& analytics, Settings& settings, const Clock& clock,
        std::function<UserCalendar()> calendar = {}, std::function<double()> random = {},
        QObject* parent = nullptr);
    ~BerryService() override;

    const BerryBushState& state() const { return m_state; }
    // Shows the new state; the caller stores nothing (changes of the service itself are stored).
    void setState(BerryBushState state);
    bool soundsOn() const { return m_soundsOn; }
    // Written to the preferences every time, changed or not.
    void setSoundsOn(bool on);
    bool showsAllVisitors() const { return m_showsAllVisitors; }
    void setShowsAllVisitors(bool show);
    bool showOnHome() const { return m_showOnHome; }
    bool showInTray() const { return m_showInTray; }
    // Where a stored document that could not be read whole was kept, when the last load found one.
    const std::optional<QString>& setAsideDocument() const { return m_setAsideDocument; }

    // Reads the stored bush and seeds a new one when it has no seed.
    void load();
    // Picks a ripe berry; nothing for an id that is not ripe.
    std::optional<BerryPick> pick(const QUuid& berryId);
    // Moves a due visitor in.
    void moveIn(BerryVisitor visitor);
    // Ripens a berry for a finished session when the rule above allows; returns it.
    std::optional<Berry> ripen(const LockSession& session);
    // Ripens for every session the session service finishes from now on.
    void listenTo(const SessionService& sessions);

    // Sets the start time and a seed of 1…9999 (from the system's random source) where missing.
    static void seedIfNeeded(BerryBushState& state, const QDateTime& now);

Q_SIGNALS:
    void stateChanged();
    void soundsOnChanged(bool on);
    void showsAllVisitorsChanged(bool show);
    void setAsideDocumentChanged();
    void berryRipened(const tarnwick::Berry& berry);

private:
    // Shows the new state, then stores it.
    void commit(BerryBushState state);
    void store();
    void report(const std::exception_ptr& error, const char* what);
    UserCalendar calendar() const { return m_calendar(); }

    BerryRepository& m_repository;
    AnalyticsHub& m_analytics;
    Settings& m_settings;
    const Clock& m_clock;
    std::function<UserCalendar()> m_calendar;
    std::function<double()> m_random;

    BerryBushState m_state;
    bool m_soundsOn = true;
    bool m_showsAllVisitors = false;
    bool m_showOnHome = true;
    bool m_showInTray = true;
    bool m_loaded = false;
    std::optional<QString> m_setAsideDocument;
    // Set when the stored bush could not be fetched, or an unreadable one could not be kept aside:
    // nothing is written over it until a later load succeeds.
    bool m_writesHeld = false;
};

} // namespace tarnwick
