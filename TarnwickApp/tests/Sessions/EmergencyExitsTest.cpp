/*
 * Checks how emergency exits are counted, either by the backend or by a monthly quota kept in
 * local settings. The fixture wires the class under test to a fake backend, a fake network
 * monitor, a manual clock and a settings file in a temporary directory. Tests flip the sign-in and
 * connection flags or move the clock, then compare the returned counts with what was stored and
 * how often the backend was called.
 */
#include "TarnwickApp/Sessions/EmergencyExits.h"

#include "TarnwickApp/Sessions/SessionError.h"
#include "TarnwickApp/Sessions/SessionSettings.h"
#include "TarnwickCore/CoreErrors.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::test;

namespace {

// Stands in for the backend. Calls are counted before a configured failure is thrown, so failed
// requests count too. Both methods are coroutines, so the exception reaches the caller through the
// task.
class FakeEmergencyModeRepository final : public EmergencyModeRepository
{
public:
    QCoro::Task<EmergencyExitResult> useEmergencyExit() override
    {
        ++calls;
        if (failure)
            std::rethrow_exception(failure);
        co_return EmergencyExitResult(result);
    }
    QCoro::Task<int> remainingEmergencyExits() override
    {
        ++calls;
        if (failure)
            std::rethrow_exception(failure);
        co_return result.remaining;
    }

    // Four remaining differs from the local quota of three, so a returned count reveals which path
    // produced it.
    EmergencyExitResult result { true, 4 };
    std::exception_ptr failure;
    int calls = 0;
};

class FakeNetworkMonitor final : public NetworkMonitor
{
public:
    bool isConnected() const override { return connected; }
    void start() override { }
    bool connected = true;
};

class EmergencyExitsTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        settings = std::make_shared<Settings>(path(QStringLiteral("settings.ini")));
        exits = std::make_unique<EmergencyExits>(
            backend, [this] { return signedIn; }, network, *settings, *clock,
            [] {
                return UserCalendar { QTimeZone::utc(), Qt::Monday };
            });
    }

    QString storedMonth() const { return settings->get(SessionSettings::offlineExitMonth); }
    int storedRemaining() const { return settings->get(SessionSettings::offlineExitsRemaining); }

    std::shared_ptr<ManualClock> clock
        = std::make_shared<ManualClock>(QDateTime(QDate(2027, 1, 5), QTime(9, 0), Qt::UTC));
    std::shared_ptr<FakeEmergencyModeRepository> backend = std::make_shared<FakeEmergencyModeRepository>();
    FakeNetworkMonitor network;
    std::shared_ptr<Settings> settings;
    bool signedIn = false;
    // Declared last so that it is destroyed first, while the network, settings and clock handed to
    // it still exist.
    std::unique_ptr<EmergencyExits> exits;
};

// Returns false both when the task succeeds and when it fails with another SessionError kind.
// Exceptions of other types pass through and fail the test.
bool failsWithNoExitsLeft(QCoro::Task<EmergencyExitUse>&& task)
{
    try {
        run(std::move(task));
    } catch (const SessionError& error) {
        return error.kind() == SessionError::Kind::noEmergencyExitsLeft;
    }
    return false;
}

} // namespace

TEST(EmergencyExitMonthKey, HasNoLeadingZeros)
{
    EXPECT_EQ(EmergencyExits::monthKey(QDate(2027, 1, 5)), QStringLiteral("2027-1"));
    EXPECT_EQ(EmergencyExits::monthKey(QDate(2027, 3, 31)), QStringLiteral("2027-3"));
    EXPECT_EQ(EmergencyExits::monthKey(QDate(2026, 12, 1)), QStringLiteral("2026-12"));
}

// Signed out, the count goes 3, 2, 1, 0. The fourth use is refused and leaves the stored value at
// 0 instead of going negative. The second field of EmergencyExitUse is false for local exits and
// true for those the backend counted.
TEST_F(EmergencyExitsTest, LocalQuotaOfThreeAMonth)
{
    EXPECT_EQ(run(exits->remaining()), 3);
    EXPECT_EQ(run(exits->use()), (EmergencyExitUse { 2, false }));
    EXPECT_EQ(storedMonth(), QStringLiteral("2027-1"));
    EXPECT_EQ(storedRemaining(), 2);
    run(exits->use());
    EXPECT_EQ(run(exits->use()), (EmergencyExitUse { 0, false }));

    EXPECT_TRUE(failsWithNoExitsLeft(exits->use()));
    EXPECT_EQ(storedMonth(), QStringLiteral("2027-1"));
    EXPECT_EQ(storedRemaining(), 0);
    EXPECT_EQ(backend->calls, 0);
}

TEST_F(EmergencyExitsTest, ANewMonthRenewsTheQuotaOnRead)
{
    settings->set(SessionSettings::offlineExitMonth, QStringLiteral("2027-1"));
    settings->set(SessionSettings::offlineExitsRemaining, 0);
    EXPECT_EQ(run(exits->remaining()), 0);

    // One second into February, the stored "2027-1" no longer matches the current month, so its
    // exhausted count is ignored and the full quota is reported.
    clock->set(QDateTime(QDate(2027, 2, 1), QTime(0, 0, 1), Qt::UTC));
    EXPECT_EQ(run(exits->remaining()), 3);
    EXPECT_EQ(storedMonth(), QStringLiteral("2027-1")); // rewritten only by the next use
    EXPECT_EQ(run(exits->use()).remaining, 2);
    EXPECT_EQ(storedMonth(), QStringLiteral("2027-2"));
}

TEST_F(EmergencyExitsTest, AZeroPaddedMonthIsAnotherMonth)
{
    // Months are compared as text. "2027-01" does not equal the key "2027-1", so the stored 0 is
    // disregarded and 3 comes back. Changing the key format would therefore renew quotas already
    // used up.
    settings->set(SessionSettings::offlineExitMonth, QStringLiteral("2027-01"));
    settings->set(SessionSettings::offlineExitsRemaining, 0);
    EXPECT_EQ(run(exits->remaining()), 3);
}

// Either missing condition selects the local quota. Both cases draw on the same stored count: the
// exit used while offline leaves 2, which is then read back when signed out but online.
TEST_F(EmergencyExitsTest, TheLocalPathUnlessSignedInAndOnline)
{
    signedIn = true;
    network.connected = false;
    EXPECT_EQ(run(exits->use()), (EmergencyExitUse { 2, false }));
    signedIn = false;
    network.connected = true;
    EXPECT_EQ(run(exits->remaining()), 2);
    EXPECT_EQ(backend->calls, 0);
}

TEST_F(EmergencyExitsTest, TheBackendCountsWhenSignedInAndOnline)
{
    signedIn = true;
    EXPECT_EQ(run(exits->remaining()), 4);
    EXPECT_EQ(run(exits->use()), (EmergencyExitUse { 4, true }));
    // Exits counted by the backend must leave the local quota untouched, so the month key is never
    // written.
    EXPECT_FALSE(settings->contains(QString::fromUtf8(SessionSettings::offlineExitMonth.name)));

    // A refusal in the backend's result becomes the same error as an exhausted local quota.
    backend->result = { false, 0 };
    EXPECT_TRUE(failsWithNoExitsLeft(exits->use()));

    // A failed request reaches the caller as it is. There is no fallback to the local quota, which
    // the last check confirms by finding the month key still absent.
    backend->failure = std::make_exception_ptr(NetworkError::offline());
    EXPECT_THROW(run(exits->use()), NetworkError);
    EXPECT_THROW(run(exits->remaining()), NetworkError);
    EXPECT_FALSE(settings->contains(QString::fromUtf8(SessionSettings::offlineExitMonth.name)));
}
