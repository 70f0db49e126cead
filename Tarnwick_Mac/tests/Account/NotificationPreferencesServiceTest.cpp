/*
 * Drives the preferences service over a fake repository and a recording tracker, through loads,
 * changes that are refused, and a reset in the middle of a load. Flags on the repository make its
 * calls fail, while hold and gate keep a call pending so a test can look at the state in between.
 * The service is built from the repository and the tracker, so the fixture declares both before
 * it.
 */
#include "Tarnwick_Mac/Account/NotificationPreferencesService.h"

#include "Tarnwick_Mac/testing/FakeNotificationPreferencesRepository.h"
#include "Tarnwick_Mac/tests/Account/AccountHarness.h"

#include <QSignalSpy>

using namespace tarnwick;
using namespace tarnwick::accounttest;
using tarnwick::test::run;
using Flag = NotificationPreferencesService::Flag;

namespace {

class NotificationPreferencesTest : public ::testing::Test
{
protected:
    fakes::FakeNotificationPreferencesRepository repository;
    RecordingTracker tracker;
    NotificationPreferencesService service { repository, tracker };
};

// Runs the task to its end and turns whatever it throws into true; the kind of error is not
// checked.
template <typename T> bool fails(QCoro::Task<T>&& task)
{
    try {
        run(std::move(task));
    } catch (...) {
        return true;
    }
    return false;
}

} // namespace

TEST_F(NotificationPreferencesTest, LoadsOnceUnlessForcedAndKeepsGoingWithoutTheMarketingStatus)
{
    repository.failMarketing = true;
    run(service.loadPreferences(false));
    EXPECT_TRUE(service.hasLoaded());
    EXPECT_EQ(service.preferences(), repository.stored);
    EXPECT_FALSE(service.marketingEmails().has_value());
    EXPECT_TRUE(service.marketingEmailsError());

    // An unforced load after a finished one does not reach the repository, so the count stays at
    // 1.
    run(service.loadPreferences(false));
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchPreferences")), 1);
    repository.failMarketing = false;
    run(service.loadPreferences(true));
    // Two calls: the one that failed in the first load and the one from the forced load.
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchMarketingEmails")), 2);
    EXPECT_EQ(service.marketingEmails(), MarketingEmailStatus::subscribed);

    // A failed reload reports its error but keeps what the earlier load brought.
    repository.failFetch = true;
    EXPECT_TRUE(fails(service.loadPreferences(true)));
    EXPECT_TRUE(service.loadingError());
    EXPECT_FALSE(service.isLoading());
    EXPECT_TRUE(service.hasLoaded());
    EXPECT_EQ(service.marketingEmails(), MarketingEmailStatus::subscribed);
}

TEST_F(NotificationPreferencesTest, AChangeShowsAtOnceAndIsTakenBackWhenRefused)
{
    run(service.setPreference(Flag::friendRequests, true)); // already on
    EXPECT_TRUE(repository.calls.isEmpty());

    repository.hold = true;
    repository.failSave = true;
    bool failed = false;
    // The lambda captures nothing because its closure dies at the end of this statement while the
    // coroutine is still suspended; the reference parameters point at objects that outlive the
    // wait below.
    [](NotificationPreferencesService& s, bool& failedOut) -> QCoro::Task<> {
        try {
            co_await s.setPreference(Flag::lockerActivity, false);
        } catch (...) {
            failedOut = true;
        }
    }(service, failed);
    EXPECT_FALSE(service.preferences().lockerActivity) << "shown at once";
    repository.gate.open();
    test::spinUntil([&] { return failed; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(service.preferences().lockerActivity) << "taken back";
    // A refused change is not tracked; the event appears only once a save has gone through.
    EXPECT_TRUE(tracker.events.isEmpty());

    repository.hold = false;
    repository.failSave = false;
    run(service.setPreference(Flag::friendActivity, false));
    EXPECT_EQ(tracker.events,
        QStringList { QStringLiteral("setting_changed setting=friend_activity_notifications value=false") });
}

TEST_F(NotificationPreferencesTest, MarketingChangeTakesTheReportedStatusOrGoesBackToAbsent)
{
    run(service.setMarketingEmails(true));
    EXPECT_EQ(service.marketingEmails(), MarketingEmailStatus::noEmail);
    EXPECT_EQ(tracker.events.last(), u"setting_changed setting=marketing_emails value=true");

    // The reset clears the status, so the refused change below has an absent value to go back to.
    service.reset();
    repository.failSave = true;
    EXPECT_TRUE(fails(service.setMarketingEmails(false)));
    EXPECT_FALSE(service.marketingEmails().has_value());
}

TEST_F(NotificationPreferencesTest, ALoadStillRunningWhenTheAccountChangesStoresNothing)
{
    repository.hold = true;
    bool done = false;
    [](NotificationPreferencesService& s, bool& doneOut) -> QCoro::Task<> {
        co_await s.loadPreferences(true);
        doneOut = true;
    }(service, done);
    EXPECT_TRUE(service.isLoading());
    // The fetch is still held here; its answer arrives after the reset and must not overwrite the
    // defaults.
    service.reset();
    repository.gate.open();
    test::spinUntil([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_EQ(service.preferences(), NotificationPreferences::defaults());
    EXPECT_FALSE(service.hasLoaded());
    EXPECT_FALSE(service.isLoading());
}
