/*
 * Drives the create, edit, join and invite view models without a server: lambdas stand in for the
 * repository calls, and a captured exception_ptr decides at the moment of each call whether it
 * fails. The tests then read state() and, for joining, the events left in a RecordingTracker.
 * Signal spies count redraws where an unneeded or missing one matters. Where the state during a
 * request matters, a CallGate holds the request open until the test has looked.
 */
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/TarnwickLinks.h"
#include "TarnwickSocial/CreateLockerViewModel.h"
#include "TarnwickSocial/EditLockerViewModel.h"
#include "TarnwickSocial/JoinLockerViewModel.h"
#include "TarnwickSocial/LockerInviteViewModel.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::testing;
using tarnwick::test::failureOf;
using tarnwick::test::run;

namespace {

// Packs the error as a value, so a test can store it and rethrow it later; a null exception_ptr
// then stands for success.
std::exception_ptr lockerError(LockerError::Kind kind)
{
    return std::make_exception_ptr(LockerError::of(kind));
}

// Both texts are valid as they stand (9 and 17 characters), so the edit tests start from a form
// that fails only for lack of changes.
const Locker sample { QUuid::createUuid(), QStringLiteral("Deep work"), QStringLiteral("Ten chars or more"),
    {}, {}, std::nullopt };

LockerInvitePreview preview(
    int members, LockerInvitePreview::Status status = LockerInvitePreview::Status::none)
{
    // The id is made once and shared by every preview, so previews with different member counts
    // still describe the same locker.
    static const QUuid id = QUuid::createUuid();
    return { id, QStringLiteral("Deep work"), QStringLiteral("Ten chars or more"), members, status };
}

} // namespace

TEST(CreateLockerViewModel, FormValidityAndPages)
{
    std::exception_ptr failure;
    int calls = 0;
    // The false makes the model open on the cantCreate page. It does not block create(), which the
    // test calls further down.
    CreateLockerViewModel model(false, [&](CreateLockerDto record) -> QCoro::Task<Locker> {
        ++calls;
        // Both calls to create() happen with a name of three spaces, so this also pins that the
        // name is sent untrimmed.
        EXPECT_EQ(record.name, u"   ");
        if (failure)
            std::rethrow_exception(failure);
        co_return sample;
    });
    EXPECT_EQ(model.state().currentView.kind, CreateLockerViewPage::Kind::cantCreate);

    // The cases sit on both sides of each limit: names of 3 to 30 characters, descriptions of 10
    // to 100. Spaces count as characters. The last name is six UTF-16 units but two characters as
    // a reader sees them, so a check on QString::size() would wrongly accept it.
    struct Case
    {
        QString name;
        QString description;
        bool valid;
    } cases[] = {
        { QStringLiteral("abc"), QStringLiteral("0123456789"), true },
        { QStringLiteral("ab"), QStringLiteral("0123456789"), false },
        { QString(31, u'a'), QStringLiteral("0123456789"), false },
        { QString(30, u'a'), QString(100, u'd'), true }, { QStringLiteral("abc"), QString(9, u'd'), false },
        { QStringLiteral("abc"), QString(101, u'd'), false },
        { QStringLiteral("   "), QStringLiteral("0123456789"), true },
        { QStringLiteral("👍🏽e\u0301"), QStringLiteral("0123456789"), false }, // two characters
    };
    // One model runs through all the cases, so each result must follow from the current texts
    // alone and not from an earlier verdict.
    for (const Case& c : cases) {
        model.setLockerName(c.name);
        model.setLockerDescription(c.description);
        EXPECT_EQ(model.state().isFormValid, c.valid)
            << c.name.toStdString() << " / " << c.description.size();
    }

    // The table leaves a name that is too short; this restores the one the create lambda expects.
    model.setLockerName(QStringLiteral("   "));
    failure = lockerError(LockerError::Kind::notAdmin);
    QSignalSpy changes(&model, &CreateLockerViewModel::stateChanged);
    // The failure does two things: it reaches the caller of create() and it puts up the error
    // page.
    EXPECT_TRUE(failureOf(model.create())); // a model that may not create still sends
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(model.state().currentView.kind, CreateLockerViewPage::Kind::error);
    EXPECT_FALSE(model.state().createdLocker);
    // create() emits a number of changes of its own, so the checks below count from here.
    const int afterFailure = changes.count();
    model.setCurrentView(CreateLockerViewPage::failed(failure)); // an error page always redraws
    EXPECT_EQ(changes.count(), afterFailure + 1);
    // Setting the same plain page twice announces it once: one change for the error page and one
    // for the first creation page make afterFailure + 2.
    model.setCurrentView(CreateLockerViewPage::of(CreateLockerViewPage::Kind::creation));
    model.setCurrentView(CreateLockerViewPage::of(CreateLockerViewPage::Kind::creation));
    EXPECT_EQ(changes.count(), afterFailure + 2);

    failure = nullptr;
    std::vector<CreateLockerViewPage::Kind> seen;
    // Records the page at each change made while a locker is present, which shows the order in
    // which the locker and the summary page arrive.
    QObject::connect(&model, &CreateLockerViewModel::stateChanged, [&] {
        if (model.state().createdLocker)
            seen.push_back(model.state().currentView.kind);
    });
    run(model.create());
    // The locker is there before the summary page shows it.
    ASSERT_GE(seen.size(), 2u);
    // The first record must still be the loading page: the locker is stored and announced first,
    // and the page changes in a later signal.
    EXPECT_EQ(seen.front(), CreateLockerViewPage::Kind::loading);
    EXPECT_EQ(model.state().currentView, CreateLockerViewPage::summary(sample));
}

TEST(EditLockerViewModel, SavesBothTextsOnlyWhenSomethingValidChanged)
{
    std::vector<UpdateLockerDto> sent;
    std::exception_ptr failure;
    EditLockerViewModel model(
        sample,
        [&](UpdateLockerDto record) -> QCoro::Task<> {
            // Recorded before the failure is thrown, so a refused save counts as sent too.
            sent.push_back(record);
            if (failure)
                std::rethrow_exception(failure);
            co_return;
        },
        [](DeleteLockerDto) -> QCoro::Task<> { co_return; });
    EXPECT_FALSE(model.state().hasChanges);
    // With nothing changed, save() finishes quietly and sends no record.
    run(model.save());
    EXPECT_TRUE(sent.empty());

    // Typing away from the name and back again is no change, because the texts are compared with
    // the opening ones.
    model.setName(QStringLiteral("Deep"));
    model.setName(QStringLiteral("Deep work"));
    EXPECT_FALSE(model.state().canSave);
    // 31 characters are a change but not a valid one, so hasChanges and canSave part ways here.
    model.setName(QString(31, u'x'));
    EXPECT_TRUE(model.state().hasChanges);
    EXPECT_FALSE(model.state().canSave);
    // A trailing space is enough to allow saving, so the comparison does not trim.
    model.setName(QStringLiteral("Deep work "));
    EXPECT_TRUE(model.state().canSave);
    model.setName(QStringLiteral("Deep work"));
    // Only the description differs now, yet the record must carry the name as well.
    model.setDescription(QStringLiteral("A new description"));
    run(model.save());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0],
        (UpdateLockerDto { sample.id, QStringLiteral("Deep work"), QStringLiteral("A new description") }));
    EXPECT_TRUE(model.state().hasChanges); // the opening texts stay the reference

    failure = lockerError(LockerError::Kind::notAdmin);
    // A second save goes out because the form still differs from the opening texts. Its failure
    // reaches the caller, ends the loading state and keeps what was typed.
    EXPECT_TRUE(failureOf(model.save()));
    EXPECT_FALSE(model.state().isLoading);
    EXPECT_EQ(model.state().description, u"A new description");
}

TEST(JoinLockerViewModel, PreviewPagesAndTheirEvents)
{
    using Kind = JoinLockerPage::Kind;
    using Status = LockerInvitePreview::Status;
    // A locker holds 20 members, so 19 can still be joined and 20 is full. Membership is judged
    // before fullness: a member of a locker with 20 sees alreadyAMember, not lockerIsFull.
    struct Case
    {
        LockerInvitePreview preview;
        Kind page;
        const char* status;
    } cases[] = {
        { preview(19), Kind::inviteSummary, "can_join" },
        { preview(20), Kind::lockerIsFull, "full" },
        { preview(20, Status::member), Kind::alreadyAMember, "already_member" },
        { preview(3, Status::pending), Kind::invitePending, "pending" },
    };
    for (const Case& c : cases) {
        // A new tracker for each case lets the test demand exactly one event per load.
        RecordingTracker analytics;
        JoinLockerViewModel model(
            QStringLiteral("K7M2PQRS"), true,
            [&](QString) -> QCoro::Task<LockerInvitePreview> { co_return c.preview; },
            [](QString) -> QCoro::Task<> { co_return; }, analytics);
        run(model.loadPreview());
        EXPECT_EQ(model.state().currentView.kind, c.page) << c.status;
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("status")),
            AnalyticsValue(QString::fromLatin1(c.status)));
        EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("member_count")),
            AnalyticsValue(c.preview.memberCount));
    }
}

TEST(JoinLockerViewModel, LookupFailuresLimitAndAHeldPreview)
{
    RecordingTracker analytics;
    std::exception_ptr failure = lockerError(LockerError::Kind::inviteNotFound);
    int lookups = 0;
    // Reads failure when called, so the test can change the outcome between loads. The count rises
    // before the throw and so includes failed lookups.
    const auto fetch = [&](QString) -> QCoro::Task<LockerInvitePreview> {
        ++lookups;
        if (failure)
            std::rethrow_exception(failure);
        co_return preview(4);
    };
    const auto send = [](QString) -> QCoro::Task<> { co_return; };

    // With false the user can join no more lockers: the model shows joinedMaxLockers and reports
    // it without looking the code up.
    JoinLockerViewModel full(QStringLiteral("K7M2PQRS"), false, fetch, send, analytics);
    run(full.loadPreview());
    EXPECT_EQ(full.state().currentView.kind, JoinLockerPage::Kind::joinedMaxLockers);
    EXPECT_EQ(lookups, 0);

    JoinLockerViewModel model(QStringLiteral("K7M2PQRS"), true, fetch, send, analytics);
    run(model.loadPreview());
    EXPECT_EQ(model.state().currentView.kind, JoinLockerPage::Kind::lockerNotFound);
    // No preview is held yet, so a lockerFull from the lookup has no locker to show and ends on
    // the general error page.
    failure = lockerError(LockerError::Kind::lockerFull);
    run(model.loadPreview());
    EXPECT_EQ(model.state().currentView.kind, JoinLockerPage::Kind::inviteError);
    ASSERT_EQ(analytics.events.size(), 2u); // the full-locker refusal of a lookup reports nothing
    EXPECT_EQ(analytics.events[0].parameters,
        (AnalyticsParameters { { QStringLiteral("status"), QStringLiteral("max_joined") },
            { QStringLiteral("max_members"), 20 } }));
    EXPECT_EQ(analytics.events[1].parameters.value(QStringLiteral("status")),
        AnalyticsValue(QStringLiteral("not_found")));

    // The third lookup succeeds and its preview is kept. The count stays at 3 after the next load:
    // one not found, one full, one found.
    failure = nullptr;
    run(model.loadPreview());
    model.showPage(JoinLockerPage::of(JoinLockerPage::Kind::inviteSent));
    run(model.loadPreview()); // back to what the held preview says, without a lookup
    EXPECT_EQ(model.state().currentView.kind, JoinLockerPage::Kind::inviteSummary);
    EXPECT_EQ(lookups, 3);

    QSignalSpy changes(&model, &JoinLockerViewModel::stateChanged);
    // The page on show holds a preview with 4 members and this one has 9. Same kind and same
    // locker count as the same page, so no change is announced.
    LockerInvitePreview bigger = preview(9);
    model.setCurrentView(JoinLockerPage::withPreview(JoinLockerPage::Kind::inviteSummary, bigger));
    EXPECT_EQ(changes.count(), 0);
}

TEST(JoinLockerViewModel, SendOutcomesTable)
{
    using Kind = JoinLockerPage::Kind;
    // A null failure is the successful send, and a null reason tells the checks below to look for
    // a member count instead. lockerFull appears twice because its page depends on the preview:
    // with one held it is lockerIsFull, without one inviteError.
    struct Case
    {
        std::exception_ptr failure;
        bool heldPreview;
        Kind page;
        const char* event;
        const char* reason;
    } cases[] = {
        { nullptr, true, Kind::inviteSent, "locker_join_requested", nullptr },
        { lockerError(LockerError::Kind::lockerFull), true, Kind::lockerIsFull, "locker_join_failed",
            "full" },
        { lockerError(LockerError::Kind::lockerFull), false, Kind::inviteError, "locker_join_failed",
            "error" },
        { lockerError(LockerError::Kind::inviteAlreadySent), false, Kind::invitePending, "locker_join_failed",
            "pending" },
        { lockerError(LockerError::Kind::inviteSendFailed), false, Kind::inviteError, "locker_join_failed",
            "error" },
        { lockerError(LockerError::Kind::joinedMaxLockers), false, Kind::joinedMaxLockers,
            "locker_join_failed", "max_joined" },
        { std::make_exception_ptr(std::runtime_error("offline")), true, Kind::inviteError,
            "locker_join_failed", "error" },
    };
    for (const Case& c : cases) {
        RecordingTracker analytics;
        CallGate gate;
        // Closed before the request goes out, so the send waits and the inviteSending page can be
        // checked before any outcome.
        gate.closed = true;
        JoinLockerViewModel model(
            QStringLiteral("K7M2PQRS"), true,
            [](QString) -> QCoro::Task<LockerInvitePreview> { co_return preview(7); },
            [&](QString) -> QCoro::Task<> {
                co_await gate.pass();
                if (c.failure)
                    std::rethrow_exception(c.failure);
            },
            analytics);
        if (c.heldPreview)
            run(model.loadPreview());
        // Drops the event that loading the preview reported, leaving only the one from the send.
        analytics.events.clear();
        model.sendJoinRequest();
        EXPECT_EQ(model.state().currentView.kind, Kind::inviteSending);
        gate.open();
        // sendJoinRequest() is not awaited here, so the recorded event is the sign that it is
        // done; the final page must be in place by then.
        test::spinUntil([&] { return !analytics.events.empty(); });
        EXPECT_EQ(model.state().currentView.kind, c.page) << c.event;
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].name, QString::fromLatin1(c.event));
        if (c.reason) {
            EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("reason")),
                AnalyticsValue(QString::fromLatin1(c.reason)));
        } else {
            // A successful request reports the size from the held preview, which is 7 here.
            EXPECT_EQ(
                analytics.events[0].parameters.value(QStringLiteral("member_count")), AnalyticsValue(7));
        }
    }
}

TEST(JoinLockerViewModel, APopupClosedWhileSendingStillReportsWhyTheRequestFailed)
{
    struct Case
    {
        LockerError::Kind failure;
        const char* reason;
    } cases[] = {
        { LockerError::Kind::inviteAlreadySent, "pending" },
        { LockerError::Kind::lockerFull, "full" }, // from the preview held when it was sent
        { LockerError::Kind::notAdmin, "error" },
    };
    for (const Case& c : cases) {
        // Tracker and gate are declared before the model and outlive it, as the request goes on
        // using both after the model is gone.
        RecordingTracker analytics;
        CallGate gate;
        gate.closed = true;
        auto model = std::make_unique<JoinLockerViewModel>(
            QStringLiteral("K7M2PQRS"), true,
            [](QString) -> QCoro::Task<LockerInvitePreview> { co_return preview(19); },
            [&](QString) -> QCoro::Task<> {
                co_await gate.pass();
                std::rethrow_exception(lockerError(c.failure));
            },
            analytics);
        run(model->loadPreview());
        analytics.events.clear();
        model->sendJoinRequest();
        // Destroys the model while its request is still waiting at the gate. The event must then
        // come from what the request itself carries.
        model.reset();
        gate.open();
        test::spinUntil([&] { return !analytics.events.empty(); });
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].parameters.value(QStringLiteral("reason")),
            AnalyticsValue(QString::fromLatin1(c.reason)))
            << c.reason;
    }
}

TEST(LockerInviteViewModel, CodeLinkResetAndErrors)
{
    const QUuid id = QUuid::createUuid();
    std::exception_ptr failure;
    QString next = QStringLiteral("ABCDEFGH");
    // Serves as both the fetch and the reset action, so next alone decides which code the model
    // receives.
    const auto action = [&](QUuid) -> QCoro::Task<QString> {
        if (failure)
            std::rethrow_exception(failure);
        co_return QString(next);
    };
    LockerInviteViewModel model(id, action, action);
    // There is no link until a code has been fetched.
    EXPECT_FALSE(model.inviteLink());
    run(model.fetchCode());
    EXPECT_EQ(*model.inviteLink(), TarnwickLinks::lockerInvite(QStringLiteral("ABCDEFGH")));
    EXPECT_EQ(QUrlQuery(*model.inviteLink()).queryItemValue(QStringLiteral("code")), u"ABCDEFGH");
    EXPECT_EQ(model.inviteLink()->path(), u"/locker-invite");

    QSignalSpy changes(&model, &LockerInviteViewModel::stateChanged);
    run(model.fetchCode()); // the same code: only the cleared error is announced
    EXPECT_EQ(changes.count(), 1);

    failure = lockerError(LockerError::Kind::notAdmin);
    // Unlike create() and save(), resetCode() keeps the failure in state().error instead of
    // passing it on, and the old code stays in place.
    run(model.resetCode());
    EXPECT_FALSE(model.state().isResetting);
    EXPECT_EQ(model.state().code, u"ABCDEFGH");
    EXPECT_TRUE(model.state().error);

    failure = nullptr;
    next = QStringLiteral("HGFEDCBA");
    // A reset that succeeds clears the earlier error and replaces the code.
    auto reset = model.resetCode();
    run(std::move(reset));
    EXPECT_FALSE(model.state().error);
    EXPECT_EQ(model.state().code, u"HGFEDCBA");
}
