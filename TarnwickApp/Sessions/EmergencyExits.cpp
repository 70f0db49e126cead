/*
 * Answers how many emergency exits are left and spends them, picking the backend or the local
 * quota anew on each call. The local quota lives in two settings, a month key and the count left
 * in that month, and the count means something only while its key matches the current month.
 * Reading the quota writes nothing; only useOffline() stores the pair.
 */
#include "TarnwickApp/Sessions/EmergencyExits.h"

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/Sessions/SessionSettings.h"
#include "TarnwickCore/SessionRules.h"

namespace tarnwick {

EmergencyExits::EmergencyExits(std::shared_ptr<EmergencyModeRepository> repository,
    const AuthService& authService, NetworkMonitor& networkMonitor, Settings& settings, const Clock& clock,
    std::function<UserCalendar()> calendar)
    : EmergencyExits(
        std::move(repository), [&authService] { return authService.isSignedIn(); }, networkMonitor, settings,
        clock, std::move(calendar))
{ }

EmergencyExits::EmergencyExits(std::shared_ptr<EmergencyModeRepository> repository,
    std::function<bool()> isSignedIn, NetworkMonitor& networkMonitor, Settings& settings, const Clock& clock,
    std::function<UserCalendar()> calendar)
    : m_repository(std::move(repository))
    , m_isSignedIn(std::move(isSignedIn))
    , m_networkMonitor(networkMonitor)
    , m_settings(settings)
    , m_clock(clock)
    , m_calendar(calendar ? std::move(calendar) : [] { return UserCalendar::current(); })
{ }

bool EmergencyExits::usesBackend() const
{
    // An empty m_isSignedIn counts as signed out; calling an empty std::function would throw.
    return m_isSignedIn && m_isSignedIn() && m_networkMonitor.isConnected();
}

// An invalid date gives "0-0".
QString EmergencyExits::monthKey(const QDate& date)
{
    return QString::number(date.isValid() ? date.year() : 0) + u'-'
        + QString::number(date.isValid() ? date.month() : 0);
}

QString EmergencyExits::currentMonthKey() const
{
    return monthKey(m_calendar().dateOf(m_clock.now()));
}

int EmergencyExits::offlineRemaining() const
{
    const QString monthName = QString::fromUtf8(SessionSettings::offlineExitMonth.name);
    if (!m_settings.contains(monthName))
        return SessionRules::emergencyExitsPerMonth;
    if (m_settings.value(monthName).toString() != currentMonthKey())
        return SessionRules::emergencyExitsPerMonth; // a new month renews the quota
    // A matching month without a stored count reads as 0, not as a full quota.
    return m_settings.value(QString::fromUtf8(SessionSettings::offlineExitsRemaining.name), 0).toInt();
}

std::optional<int> EmergencyExits::useOffline()
{
    const int left = offlineRemaining();
    if (left < 1)
        return std::nullopt;
    // The month is stored along with the count, or offlineRemaining() would go on reporting a full
    // quota. With 3 exits a month, the first one spent in March 2027 stores "2027-3" and 2, and a
    // read in April finds another key and gives 3 again.
    m_settings.set(SessionSettings::offlineExitMonth, currentMonthKey());
    m_settings.set(SessionSettings::offlineExitsRemaining, left - 1);
    return left - 1;
}

QCoro::Task<int> EmergencyExits::remaining()
{
    if (!usesBackend())
        co_return offlineRemaining();
    auto repository = m_repository; // keeps the repository alive across the wait
    const int count = co_await repository->remainingEmergencyExits();
    co_return count;
}

QCoro::Task<EmergencyExitUse> EmergencyExits::use()
{
    if (!usesBackend()) {
        const auto left = useOffline();
        if (!left)
            throw SessionError::noEmergencyExitsLeft();
        co_return EmergencyExitUse { *left, false };
    }
    auto repository = m_repository;
    const EmergencyExitResult result = co_await repository->useEmergencyExit();
    // Only an answer without success becomes noEmergencyExitsLeft; an exception from the
    // repository leaves through the co_await above.
    if (!result.success)
        throw SessionError::noEmergencyExitsLeft();
    co_return EmergencyExitUse { result.remaining, true };
}

} // namespace tarnwick
