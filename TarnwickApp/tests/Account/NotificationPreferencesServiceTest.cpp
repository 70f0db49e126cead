/*
 * Exercises the notification preferences service against two repositories: a fake that can hold or
 * fail its calls, and a paced one whose saves each wait for their own answer. The fixture's tests
 * cover loading, changes shown before they are saved, the marketing status and a reset. The order
 * tests start overlapping writes through flip() and then answer them one by one, comparing what
 * the service shows with what the repository has stored. Calls are either run to their end or
 * started without waiting, and the latter need the event loop turned before their outcome is
 * checked.
 */
#include "TarnwickApp/Account/NotificationPreferencesService.h"

#include "TarnwickApp/testing/FakeNotificationPreferencesRepository.h"
#include "TarnwickApp/tests/Account/AccountHarness.h"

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
    // Declared last because members are built in order: the service is constructed from the
    // repository and the tracker, and is destroyed before them.
    NotificationPreferencesService service { repository, tracker };
};

// Each write waits for its own answer, so a test can answer them in any order.
class PacedPreferencesRepository final : public NotificationPreferencesRepository
{
public:
    QCoro::Task<NotificationPreferences> fetchPreferences() override { co_return stored; }
    QCoro::Task<> savePreferences(NotificationPreferences preferences) override
    {
        // Taken before the append, so the first write gets index 0, its position in sent and its
        // key in answers.
        const int index = int(sent.size());
        sent.append(preferences);
        // A loop, because all waiting writes share one gate. Opening it for write 1 also wakes
        // write 0, which finds no answer under its own index and waits again. A write answered
        // before it gets here does not wait at all.
        while (!answers.contains(index))
            co_await qCoro(&gate, &fakes::Gate::opened);
        if (!answers.value(index))
            throw std::runtime_error("save failed");
        // Reached only by an accepted write, so a refused one leaves the earlier value in place.
        // The value follows the order of the answers, not the order of sending.
        stored = preferences;
    }
    QCoro::Task<MarketingEmailStatus> fetchMarketingEmails() override
    {
        co_return MarketingEmailStatus::subscribed;
    }
    QCoro::Task<MarketingEmailStatus> setMarketingEmails(bool) override
    {
        co_return MarketingEmailStatus::subscribed;
    }

    void answer(int index, bool succeeds)
    {
        // The answer is recorded before the gate opens, since a woken write looks it up and would
        // go back to waiting if it were not there yet.
        answers.insert(index, succeeds);
        gate.open();
        // The answer travels through three queued hops: this write resumes, the service's end of the
        // write reaches the waiting choices, and the newest of them sends its write.
        for (int hop = 0; hop < 3; ++hop)
            test::processEvents();
    }
    // Answers every write not answered yet, those sent meanwhile included.
    void answerTheRest()
    {
        for (int i = 0; i < sent.size(); ++i) {
            if (!answers.contains(i))
                answer(i, true);
        }
    }

    NotificationPreferences stored;
    QList<NotificationPreferences> sent;
    QHash<int, bool> answers;
    fakes::Gate gate;
};

// Flips a switch without waiting, counting the failures that reach the caller.
void flip(NotificationPreferencesService& service, Flag flag, bool value, int& failures)
{
    // The lambda captures nothing and takes parameters instead: a coroutine keeps its parameters
    // in its own frame, while captures would vanish with the temporary lambda at the end of this
    // statement. The task is dropped and runs on, so the service and the counter must outlive it.
    [](NotificationPreferencesService& s, Flag f, bool v, int& failed) -> QCoro::Task<> {
        try {
            co_await s.setPreference(f, v);
        } catch (...) {
            ++failed;
        }
    }(service, flag, value, failures);
}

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
    // Only the marketing fetch fails. The load still counts as done, and the failure is kept apart
    // in marketingEmailsError().
    repository.failMarketing = true;
    run(service.loadPreferences(false));
    EXPECT_TRUE(service.hasLoaded());
    EXPECT_EQ(service.preferences(), repository.stored);
    EXPECT_FALSE(service.marketingEmails().has_value());
    EXPECT_TRUE(service.marketingEmailsError());

    // The unforced call fetches nothing, so the count stays at 1. The marketing count of 2 below
    // is made up of the failed first fetch and the forced one.
    run(service.loadPreferences(false));
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchPreferences")), 1);
    repository.failMarketing = false;
    run(service.loadPreferences(true));
    EXPECT_EQ(repository.calls.count(QStringLiteral("fetchMarketingEmails")), 2);
    EXPECT_EQ(service.marketingEmails(), MarketingEmailStatus::subscribed);

    // A failed refresh reaches the caller and loadingError(), but what the earlier load brought
    // stays in place.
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

    // Holding the save leaves a gap between the choice and its refusal, in which the new value can
    // be seen.
    repository.hold = true;
    repository.failSave = true;
    bool failed = false;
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
    // The refused change leaves no event; the accepted one below does.
    EXPECT_TRUE(tracker.events.isEmpty());

    repository.hold = false;
    repository.failSave = false;
    run(service.setPreference(Flag::friendActivity, false));
    EXPECT_EQ(tracker.events,
        QStringList { QStringLiteral("setting_changed setting=friend_activity_notifications value=false") });
}

TEST_F(NotificationPreferencesTest, MarketingChangeTakesTheReportedStatusOrGoesBackToAbsent)
{
    // The request is true, yet the status shown is the one the repository reports, here noEmail.
    // The event carries the requested value instead.
    run(service.setMarketingEmails(true));
    EXPECT_EQ(service.marketingEmails(), MarketingEmailStatus::noEmail);
    EXPECT_EQ(tracker.events.last(), u"setting_changed setting=marketing_emails value=true");

    // After the reset there is no earlier status, so a refused change has to return to an empty
    // optional rather than to a default status.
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
    // The reset falls between the start of the load and its answer. The load still ends normally,
    // so done becomes true, but its late result must not replace the defaults or mark the service
    // as loaded.
    service.reset();
    repository.gate.open();
    test::spinUntil([&] { return done; });
    EXPECT_TRUE(done);
    EXPECT_EQ(service.preferences(), NotificationPreferences::defaults());
    EXPECT_FALSE(service.hasLoaded());
    EXPECT_FALSE(service.isLoading());
}

TEST(NotificationPreferencesOrder, AnEarlierWriteRefusedLastDoesNotUndoALaterChoice)
{
    PacedPreferencesRepository repository;
    RecordingTracker tracker;
    NotificationPreferencesService service { repository, tracker };
    int failures = 0;
    // The choices are false, true, false, so false must win. The loops below are bounded by
    // sent.size(), so the test does not depend on how many choices have been sent by then.
    flip(service, Flag::friendRequests, false, failures);
    flip(service, Flag::friendRequests, true, failures);
    flip(service, Flag::friendRequests, false, failures);
    EXPECT_FALSE(service.preferences().friendRequests) << "shown at once";

    // Every write after the first succeeds; the first is refused after them.
    for (int i = 1; i < repository.sent.size(); ++i)
        repository.answer(i, true);
    repository.answer(0, false);
    repository.answerTheRest();

    EXPECT_FALSE(service.preferences().friendRequests);
    EXPECT_FALSE(repository.stored.friendRequests);
    EXPECT_EQ(failures, 0) << "the refused write was overtaken by the last choice";
}

TEST(NotificationPreferencesOrder, ARefusedLastChoiceShowsWhatTheAccountHolds)
{
    PacedPreferencesRepository repository;
    RecordingTracker tracker;
    NotificationPreferencesService service { repository, tracker };
    int failures = 0;
    flip(service, Flag::friendRequests, false, failures);
    flip(service, Flag::lockerActivity, false, failures);
    // Write 0 is accepted and stores friendRequests as false; only then does the second choice
    // send write 1, with both switches off. Its refusal puts lockerActivity back to true, while
    // friendRequests stays false because the account already holds that.
    repository.answer(0, true);
    ASSERT_EQ(repository.sent.size(), 2);
    EXPECT_FALSE(repository.sent.last().friendRequests) << "each write carries every switch as shown";
    repository.answer(1, false);

    EXPECT_EQ(service.preferences(), repository.stored);
    EXPECT_FALSE(service.preferences().friendRequests);
    EXPECT_TRUE(service.preferences().lockerActivity);
    EXPECT_EQ(failures, 1);
}
