#pragma once

#include "TarnwickApp/Sessions/EmergencyExitCounting.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/EmergencyModeRepository.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Settings.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tarnwick {

class AuthService;

// Counts emergency exits: the backend keeps the count while the user is signed in and online;
// otherwise a local quota of 3 per calendar month applies. A backend failure is passed on, never
// replaced by the local quota. Main thread.
class EmergencyExits final : public EmergencyExitCounting
{
public:
    // `isSignedIn` reads the account state (the auth service's isSignedIn); `calendar` defaults to the
    // user's current calendar.
    EmergencyExits(std::shared_ptr<EmergencyModeRepository> repository, std::function<bool()> isSignedIn,
        NetworkMonitor& networkMonitor, Settings& settings, const Clock& clock,
        std::function<UserCalendar()> calendar = {});
    // Bound to the auth service's signed-in state, which must outlive this object.
    EmergencyExits(std::shared_ptr<EmergencyModeRepository> repository, const AuthService& authService,
        NetworkMonitor& networkMonitor, Settings& settings, const Clock& clock,
        std::function<UserCalendar()> calendar = {});

    QCoro::Task<int> remaining() override;
    QCoro::Task<EmergencyExitUse> use() override;

    // Local exits left in the month of the current date.
    int offlineRemaining() const;
    // Spends one local exit; nothing when none was left (and nothing is written then).
    std::optional<int> useOffline();

    // "2027-3": year and month without leading zeros.
    static QString monthKey(const QDate& date);

private:
    bool usesBackend() const;
    QString currentMonthKey() const;

    // Shared: remaining() and use() keep it alive across their wait.
    std::shared_ptr<EmergencyModeRepository> m_repository;
    std::function<bool()> m_isSignedIn;
    NetworkMonitor& m_networkMonitor;
    Settings& m_settings;
    const Clock& m_clock;
    std::function<UserCalendar()> m_calendar;
};

} // namespace tarnwick
