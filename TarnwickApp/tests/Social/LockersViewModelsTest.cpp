/*
 * Covers the lockers page, a locker's detail and the popups for joining, creating, editing and
 * confirming. The view models come mostly from one factory and share a real LockerService and
 * ViewManager, so an action in a popup can be followed to the page behind it. The repository is a
 * fake: lockers are added to it directly, and the service sees them only after the next load or
 * refresh. Planted failures and a gate that holds replies back let the tests look at errors and at
 * requests still under way.
 */
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/CreateLockerPopupViewModel.h"
#include "TarnwickApp/Social/EditLockerPopupViewModel.h"
#include "TarnwickApp/Social/JoinLockerPopupViewModel.h"
#include "TarnwickApp/Social/LockerConfirmViewModel.h"
#include "TarnwickApp/Social/LockerDetailViewModel.h"
#include "TarnwickApp/Social/LockerInviteAddress.h"
#include "TarnwickApp/Social/LockersViewModel.h"
#include "TarnwickApp/Social/LockersViewModelFactory.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickCore/Uuid.h"
#include "TarnwickSocial/LockerInviteViewModel.h"
#include "TarnwickSocial/LockerService.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

using namespace tarnwick;
using LockersShows = LockersViewModel::Shows;

namespace {

// The fixture's clock starts here, so session ages worked out from this constant agree with what
// the service takes as now.
const QDateTime kLockersNow = QDateTime(QDate(2027, 1, 15), QTime(10, 0), Qt::UTC);

// Starts an hour before now, so up to 3600 seconds keep the end from lying in the future.
SocialSessionEntry finishedAfter(qint64 seconds)
{
    const QDateTime start = kLockersNow.addSecs(-3600);
    return SocialSessionEntry(start, start.addSecs(seconds), std::nullopt, SocialSessionType::tarnwick(),
        ItemCategory::phone, std::nullopt);
}

LockerMember memberNamed(const QString& name, std::vector<SocialSessionEntry> history = {})
{
    return { QUuid::createUuid(), name, QString(), LockerRole::member, std::move(history) };
}

// Members are built from top to bottom and refer to those above them, so the order must stay as it
// is. View models made by a test are its own locals and go before the fixture does.
struct LockersScreensTest : ::testing::Test
{
    ManualClock clock { kLockersNow };
    ManualTimerFactory timers;
    fakes::AuthServiceRig account { clock, timers };
    tarnwick::testing::FakeLockerRepository repository;
    tarnwick::testing::RecordingTracker analytics;
    LockerService lockers { repository, analytics, clock };
    ViewManager viewManager { nullptr, timers };
    fakes::StillNetwork network;
    LockersViewModelFactory factory { lockers, *account.service, viewManager, network, analytics, true };

    // Lets the service follow account changes, which it would otherwise not hear about.
    LockersScreensTest() { account.service->addObserver(lockers); }

    // Runs the initial load on a repository that is usually still empty. Lockers added afterwards
    // need refreshSummaries(true) or another load before the service knows them.
    void signInAndLoad()
    {
        account.signInAs(fakes::bobId);
        test::processEvents();
        test::run(lockers.loadInitial());
    }

    // An unknown id yields a default summary rather than an error, so pass a locker that came from
    // addLocker.
    LockerSummary summaryOf(const Locker& locker) const { return repository.summaries.value(locker.id); }

    // No value when no popup is shown, which lets a test check for that directly.
    std::optional<QString> shownPopupRoute() const
    {
        return viewManager.currentPopup() ? std::optional(viewManager.currentPopup()->route()) : std::nullopt;
    }
};

} // namespace

TEST_F(LockersScreensTest, ThePageWalksFromSignedOutToASortedListAndOpensOnlyKnownLockers)
{
    auto page = factory.makeLockersViewModel();
    EXPECT_EQ(page->state().shows, LockersShows::signedOut);
    // A locker left open in the navigation does not show while signed out.
    viewManager.showDetail(SharedPayload::of(OpenLocker { QUuid::createUuid() }));
    EXPECT_EQ(page->state().shows, LockersShows::signedOut);
    // Clears the navigation again; a leftover open locker should not play a part in the list
    // checks that follow.
    viewManager.showDetail({});

    account.signInAs(fakes::bobId);
    test::processEvents();
    EXPECT_EQ(page->state().shows, LockersShows::loading);
    repository.addLocker(QStringLiteral("beta"));
    // Added between the other two, so the expected order proves sorting by name and not by
    // insertion. The different role does not give it a place of its own.
    const Locker alpha = repository.addLocker(QStringLiteral("Alpha"), LockerRole::member);
    repository.addLocker(QStringLiteral("gamma"));
    test::run(page->load(false));
    ASSERT_EQ(page->state().shows, LockersShows::list);
    QStringList names;
    for (const LockerSummary& summary : page->state().lockers)
        names << summary.name;
    EXPECT_EQ(
        names, QStringList({ QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma") }));

    page->showLocker(QUuid::createUuid());
    EXPECT_EQ(page->state().shows, LockersShows::list)
        << "an id that is not among the summaries keeps the list";
    EXPECT_EQ(page->detail(), nullptr);
    // The id is now among the loaded summaries, which is what lets the detail open.
    page->showLocker(alpha.id);
    ASSERT_EQ(page->state().shows, LockersShows::detail);
    ASSERT_NE(page->detail(), nullptr);
    EXPECT_EQ(page->detail()->summary().id, alpha.id);
    page->closeLocker();
    EXPECT_EQ(page->state().shows, LockersShows::list);
}

TEST_F(LockersScreensTest, AFailedFirstLoadShowsTheErrorOnlyWhileNoLockerIsKnown)
{
    auto page = factory.makeLockersViewModel();
    account.signInAs(fakes::bobId);
    test::processEvents();
    // The name picks the repository method that throws, and the entry stays in force until it is
    // removed. The first load is broken at fetchLockers, the later refresh at
    // fetchLockerSummaries.
    repository.failures[QStringLiteral("fetchLockers")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    test::run(page->load(false));
    EXPECT_EQ(page->state().shows, LockersShows::error);
    EXPECT_FALSE(page->state().errorText.isEmpty());

    // Forgets the failed load's calls, so that anything found below was caused by the network
    // signal.
    repository.calls.clear();
    Q_EMIT network.connectivityChanged(false);
    test::processEvents();
    EXPECT_TRUE(repository.calls.isEmpty()) << "offline: nothing to retry with";

    repository.failures.clear();
    repository.addLocker(QStringLiteral("Desk"));
    Q_EMIT network.connectivityChanged(true);
    // The retry is started by the signal and gives back no task, so the test waits for its effect.
    EXPECT_TRUE(test::spinUntil([&] { return page->state().shows == LockersShows::list; }));

    // A refresh that fails while lockers are known keeps the list.
    repository.failures[QStringLiteral("fetchLockerSummaries")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    test::run(page->load(true));
    EXPECT_EQ(page->state().shows, LockersShows::list);
    EXPECT_EQ(page->state().lockers.size(), 1u);
}

TEST_F(LockersScreensTest, MembersWithAVisibleSessionComeFirstInTheBackendsOrder)
{
    signInAndLoad();
    Locker locker = repository.addLocker(QStringLiteral("Desk"));
    // Self first, then A (a 299 s session, not shown), B (300 s), C (none), D (running).
    const SocialSessionEntry running(kLockersNow.addSecs(-60), std::nullopt, 25,
        SocialSessionType::tarnwick(), ItemCategory::phone, std::nullopt);
    locker.members.push_back(memberNamed(QStringLiteral("A"), { finishedAfter(299) }));
    // Five minutes is the limit: 300 seconds are shown, 299 are not. The running session of D
    // counts although it is only a minute old.
    locker.members.push_back(memberNamed(QStringLiteral("B"), { finishedAfter(300) }));
    locker.members.push_back(memberNamed(QStringLiteral("C")));
    locker.members.push_back(memberNamed(QStringLiteral("D"), { running }));
    // The local locker is a copy, so the added members reach the repository only through this
    // insert.
    repository.lockers.insert(locker.id, locker);
    test::run(lockers.refreshSummaries(true));

    LockerDetailViewModel detail(summaryOf(locker), lockers, viewManager);
    EXPECT_TRUE(detail.members().empty()) << "nothing cached before the load";
    // Index 0 is the user, so this asks about A. Without a loaded locker nobody can be removed.
    EXPECT_FALSE(detail.canRemoveMember(locker.members[1].id));
    test::run(detail.load());
    QStringList order;
    for (const LockerMember& member : detail.state().members)
        order << member.username;
    // Visible sessions split the list in two without reordering either part: from me, A, B, C, D
    // come B and D first, then me, A and C. The user gets no special place.
    EXPECT_EQ(order,
        QStringList({ QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("me"), QStringLiteral("A"),
            QStringLiteral("C") }));
    EXPECT_EQ(detail.state().body, LockerDetailViewModel::Body::sections);
}

TEST_F(LockersScreensTest, OnlyTheAdminMayRemoveAndNeverThemself)
{
    signInAndLoad();
    // Made with two members, the user at index 0 and somebody else at index 1, who is used as
    // members[1] below.
    const Locker administered = repository.addLocker(QStringLiteral("Mine"), LockerRole::admin, 2);
    const Locker joined = repository.addLocker(QStringLiteral("Theirs"), LockerRole::member, 2);
    test::run(lockers.refreshSummaries(true));
    LockerDetailViewModel admin(summaryOf(administered), lockers, viewManager);
    LockerDetailViewModel member(summaryOf(joined), lockers, viewManager);
    test::run(admin.load());
    test::run(member.load());

    struct Case
    {
        LockerDetailViewModel* detail;
        QUuid memberId;
        bool canRemove;
    };
    // Removal needs both conditions, being the admin and picking somebody else, so only one of the
    // four combinations allows it.
    const Case cases[] = {
        { &admin, repository.selfId, false },
        { &admin, administered.members[1].id, true },
        { &member, joined.members[1].id, false },
        { &member, repository.selfId, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.detail->canRemoveMember(c.memberId), c.canRemove) << qPrintable(uuidString(c.memberId));

    admin.openMember(administered.members[1].id);
    ASSERT_TRUE(admin.state().openMember);
    EXPECT_TRUE(admin.state().canRemoveOpenMember);
    // Only asks for confirmation; nothing is removed here. The popup's id holds both the locker
    // and the member, so questions about different members have different ids.
    admin.presentRemoveOpenMember();
    ASSERT_TRUE(viewManager.currentPopup());
    EXPECT_EQ(viewManager.currentPopup()->id(),
        QStringLiteral("confirm-locker-remove-") + uuidString(administered.id) + u'-'
            + uuidString(administered.members[1].id));
}

TEST_F(LockersScreensTest, ALoadThatFindsTheUserGoneLeavesTheDetailAndTheListDropsTheLocker)
{
    signInAndLoad();
    const Locker locker = repository.addLocker(QStringLiteral("Gone"));
    test::run(lockers.refreshSummaries(true));
    // Goes through the page rather than building a detail directly, because the effect on
    // navigation and list is the point here.
    auto page = factory.makeLockersViewModel();
    page->showLocker(locker.id);
    ASSERT_NE(page->detail(), nullptr);

    // This kind of error means that the user no longer belongs to the locker, and it is handled
    // apart from other failures.
    repository.failures[QStringLiteral("fetchLocker")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notInLocker));
    test::run(page->detail()->load());
    EXPECT_FALSE(viewManager.currentDetail().hasValue());
    EXPECT_EQ(page->state().shows, LockersShows::list);
    // The fake repository still has the locker, so its absence shows that the failed load itself
    // made the service forget it.
    EXPECT_TRUE(page->state().lockers.empty());
    EXPECT_FALSE(shownPopupRoute()) << "leaving quietly is no error";
}

TEST_F(LockersScreensTest, AnyOtherLoadFailureShowsOnlyWhileNothingIsCached)
{
    signInAndLoad();
    const Locker locker = repository.addLocker(QStringLiteral("Flaky"));
    test::run(lockers.refreshSummaries(true));
    LockerDetailViewModel detail(summaryOf(locker), lockers, viewManager);
    EXPECT_EQ(detail.state().body, LockerDetailViewModel::Body::spinner);
    EXPECT_EQ(detail.state().name, QStringLiteral("Flaky")) << "the summary's texts until the load";

    // Stands for any failure other than notInLocker: the detail stays open and has to show
    // something.
    repository.failures[QStringLiteral("fetchLocker")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    test::run(detail.load());
    EXPECT_EQ(detail.state().body, LockerDetailViewModel::Body::error);
    EXPECT_FALSE(detail.state().errorText.isEmpty());

    // The same detail object is used on, so this also shows that a later success replaces the
    // error.
    repository.failures.clear();
    test::run(detail.load());
    EXPECT_EQ(detail.state().body, LockerDetailViewModel::Body::sections);
    repository.failures[QStringLiteral("fetchLocker")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    test::run(detail.load());
    EXPECT_EQ(detail.state().body, LockerDetailViewModel::Body::sections) << "a failed reload hides nothing";
}

TEST_F(LockersScreensTest, AFailedApprovalShowsTheErrorSheetAndKeepsTheRequest)
{
    signInAndLoad();
    Locker locker = repository.addLocker(QStringLiteral("Desk"));
    const LockerInvite request { QUuid::createUuid(), QStringLiteral("<b>Bo</b>"), QString() };
    // Put into the repository's copy below, as the request must be there when the detail loads.
    locker.invites.push_back(request);
    repository.lockers.insert(locker.id, locker);
    test::run(lockers.refreshSummaries(true));

    // Never loaded, so it holds no requests. Answering one must do nothing at all and must not
    // leave the busy flag set.
    LockerDetailViewModel uncached(summaryOf(locker), lockers, viewManager);
    repository.calls.clear();
    test::run(uncached.approveJoinRequest(request.userId));
    EXPECT_TRUE(repository.calls.isEmpty()) << "nothing to answer before the locker is loaded";
    EXPECT_FALSE(uncached.state().isUpdating);

    LockerDetailViewModel detail(summaryOf(locker), lockers, viewManager);
    test::run(detail.load());
    repository.failures[QStringLiteral("approveJoinRequest")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::lockerFull));
    // Keeps the answer under way long enough to see the busy flag. With the gate open, the call
    // could finish before the check.
    repository.gate.closed = true;
    // The coroutine runs at once up to the closed gate, so isUpdating is already set when the call
    // returns. The task is kept and run to its end further down.
    auto answer = detail.approveJoinRequest(request.userId);
    EXPECT_TRUE(detail.state().isUpdating);
    repository.gate.open();
    test::run(std::move(answer));
    EXPECT_FALSE(detail.state().isUpdating);
    ASSERT_TRUE(viewManager.currentPopup());
    EXPECT_TRUE(viewManager.currentPopup()->isError());
    // The request must survive the failure, so that it can be answered again.
    ASSERT_EQ(detail.state().invites.size(), 1u);
    EXPECT_EQ(detail.state().invites.front().username, QStringLiteral("<b>Bo</b>"));
}

TEST_F(LockersScreensTest, ConfirmationsNameTheirActionAndLeavingEndsOnTheList)
{
    const QUuid lockerId = QUuid::fromString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"));
    // A name that looks like a placeholder. If the title were filled by one arg call after
    // another, "Remove %1 from %2?" would first become "Remove %1 Kim from %2?", and the locker
    // name would then replace the %1 inside the member's name.
    const LockerMember member { QUuid::fromString(QStringLiteral("cccccccc-0000-4000-8000-000000000003")),
        QStringLiteral("%1 Kim"), QString(), LockerRole::member, {} };
    // Ids are written in capitals although the input is in lower case.
    EXPECT_EQ(LockerConfirmation::leave(lockerId, QStringLiteral("Desk")).id(),
        QStringLiteral("leave-AAAAAAAA-0000-4000-8000-000000000001"));
    EXPECT_EQ(LockerConfirmation::disband(lockerId, QStringLiteral("Desk")).id(),
        QStringLiteral("disband-AAAAAAAA-0000-4000-8000-000000000001"));
    EXPECT_EQ(LockerConfirmation::removeMember(lockerId, QStringLiteral("Desk"), member).id(),
        QStringLiteral("remove-AAAAAAAA-0000-4000-8000-000000000001-CCCCCCCC-0000-4000-8000-000000000003"));
    const auto remove = factory.makeConfirmViewModel(
        LockerConfirmation::removeMember(lockerId, QStringLiteral("Desk"), member));
    EXPECT_EQ(remove->title(), QStringLiteral("Remove %1 Kim from Desk?")) << "names are not placeholders";

    signInAndLoad();
    const Locker locker = repository.addLocker(QStringLiteral("Desk"), LockerRole::member, 2);
    test::run(lockers.refreshSummaries(true));
    auto page = factory.makeLockersViewModel();
    page->showLocker(locker.id);
    test::run(page->detail()->load());
    // The user is a plain member here, so this offers leaving and not disbanding, as the popup id
    // shows.
    page->detail()->presentLeaveOrDisband();
    ASSERT_TRUE(viewManager.currentPopup());
    EXPECT_EQ(
        viewManager.currentPopup()->id(), QStringLiteral("confirm-locker-leave-") + uuidString(locker.id));
    const LockerConfirmation* shown = viewManager.currentPopup()->payload<LockerConfirmation>();
    ASSERT_NE(shown, nullptr);
    // Copied because the pointer refers to the popup's payload, and the popup is dismissed next.
    const LockerConfirmation confirmation = *shown;
    viewManager.dismissPopup();
    test::processEvents();

    // A failure shows the error sheet in the confirmation's place and stays on the locker.
    auto failing = factory.makeConfirmViewModel(confirmation);
    repository.failures[QStringLiteral("leaveLocker")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    test::run(failing->run());
    // The working flag has to drop after a failure as well, or the confirmation would stay busy.
    EXPECT_FALSE(failing->state().isWorking);
    EXPECT_EQ(page->state().shows, LockersShows::detail);
    ASSERT_TRUE(viewManager.currentPopup());
    EXPECT_TRUE(viewManager.currentPopup()->isError());
    // Removes the error sheet, so that the final check can only be met by the confirmation closing
    // itself.
    viewManager.dismissPopup();
    test::processEvents();

    repository.failures.clear();
    // The popup is presented first because the view model does not show itself; it only closes
    // what is shown once the action succeeds.
    viewManager.present(SocialPopups::confirmLocker(confirmation));
    auto confirm = factory.makeConfirmViewModel(confirmation);
    test::run(confirm->run());
    test::processEvents();
    EXPECT_EQ(page->state().shows, LockersShows::list);
    EXPECT_TRUE(page->state().lockers.empty());
    EXPECT_FALSE(viewManager.currentPopup()) << "the confirmation closed itself";
}

TEST_F(LockersScreensTest, TheJoinFieldTakesCodesIdsAndLinksAndOpensTheirPages)
{
    signInAndLoad();
    repository.preview = { QUuid::createUuid(), QStringLiteral("Desk"), QStringLiteral("Deep work"), 3,
        LockerInvitePreview::Status::none };
    // In lower case on purpose: ids, like codes, are looked up in capitals.
    const QString lockerId = QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001");
    struct Case
    {
        const char* input;
        std::optional<QString> code; // nothing: the input is invalid
    };
    // The input may be an eight-character code, a locker id or a link with either. If a link has
    // both, the code decides: with code=nope the valid id beside it is not used. Unlike the friend
    // field, this one reads a link only if it has a scheme.
    const Case cases[] = {
        { "k7m2pqrs", QStringLiteral("K7M2PQRS") },
        { "  K7M2PQRS\n", QStringLiteral("K7M2PQRS") },
        { "K7M2PQR", std::nullopt },
        { "K7M2PQRSA", std::nullopt },
        { "K7M2PQRI", std::nullopt }, // I is not in the alphabet
        { "aaaaaaaa-0000-4000-8000-000000000001", lockerId.toUpper() },
        { "https://example.com/locker-invite?code=k7m2pqrs", QStringLiteral("K7M2PQRS") },
        { "tarnwick-mac://locker-invite?id=aaaaaaaa-0000-4000-8000-000000000001", lockerId.toUpper() },
        { "https://example.com/locker-invite?code=nope&id=aaaaaaaa-0000-4000-8000-000000000001",
            std::nullopt },
        { "example.com/locker-invite?code=K7M2PQRS", std::nullopt }, // no scheme: plain text
        { "   ", std::nullopt },
    };
    for (const Case& c : cases) {
        auto popup = factory.makeJoinLockerViewModel(std::nullopt);
        popup->setInput(QString::fromUtf8(c.input));
        // Holds for every case, the blank one included: the button needs some text, and whether it
        // is valid is settled on submit.
        EXPECT_TRUE(popup->state().canFind()) << c.input;
        popup->submit();
        EXPECT_EQ(popup->state().isInputInvalid, !c.code) << c.input;
        if (!c.code) {
            EXPECT_FALSE(popup->state().page) << c.input;
            EXPECT_EQ(popup->state().input, QString::fromUtf8(c.input)) << "the text stays as typed";
            continue;
        }
        // The lookup exists straight after submit, before any reply, so its code can be compared
        // at once.
        ASSERT_NE(popup->lookup(), nullptr) << c.input;
        EXPECT_EQ(popup->lookup()->code(), *c.code) << c.input;
        // The summary page appears only when the preview has arrived, hence the wait.
        EXPECT_TRUE(test::spinUntil([&] {
            return popup->state().page && popup->state().page->kind == JoinLockerPage::Kind::inviteSummary;
        })) << c.input;
    }

    // An address handed over by a second start opens straight on the preview.
    const std::optional<QString> handed = lockerInviteText(
        QUrl(QStringLiteral("tarnwick-mac://locker-invite?code=k7m2pqrs")), QStringLiteral("tarnwick-mac"));
    ASSERT_TRUE(handed);
    // The scheme alone is not enough; the address must also name a locker invite.
    EXPECT_FALSE(lockerInviteText(
        QUrl(QStringLiteral("tarnwick-mac://friend-invite?code=k7m2pqrs")), QStringLiteral("tarnwick-mac")));
    auto opened = factory.makeJoinLockerViewModel(handed);
    // No submit was needed: a valid text given at construction starts the lookup.
    ASSERT_NE(opened->lookup(), nullptr);
    EXPECT_TRUE(test::spinUntil([&] { return opened->state().preview.has_value(); }));
    EXPECT_EQ(opened->state().preview->name, QStringLiteral("Desk"));
}

TEST_F(LockersScreensTest, APopupClosedWhileItsRequestRunsIsLeftAlone)
{
    signInAndLoad();
    repository.preview = { QUuid::createUuid(), QStringLiteral("Desk"), QStringLiteral("Deep work"), 3,
        LockerInvitePreview::Status::none };
    auto join = factory.makeJoinLockerViewModel(QStringLiteral("K7M2PQRS"));
    // The request can be sent only from the summary page, so the preview must be there before the
    // gate closes.
    ASSERT_TRUE(test::spinUntil([&] {
        return join->state().page && join->state().page->kind == JoinLockerPage::Kind::inviteSummary;
    }));
    // From here on requests stay unanswered, first the join request and then the creation.
    repository.gate.closed = true;
    join->sendRequest();
    // A second press while the first request is still running must be ignored, as the count below
    // shows.
    join->sendRequest();
    EXPECT_EQ(repository.calls.count(QStringLiteral("sendJoinRequest")), 1) << "sent once";
    // Destroys the view model while its request waits at the gate. The rest of that request has to
    // finish later without touching it.
    join.reset();

    viewManager.present(SocialPopups::createLocker());
    auto create = factory.makeCreateLockerViewModel();
    create->setName(QStringLiteral("Desk"));
    create->setDescription(QStringLiteral("Deep work only"));
    create->submit();
    create->submit();
    EXPECT_EQ(create->state().form.currentView.kind, CreateLockerViewPage::Kind::loading);
    // Closing is refused while the creation is running, so the popup presented above must still be
    // there.
    create->close();
    test::processEvents();
    EXPECT_TRUE(viewManager.currentPopup()) << "no way out while the locker is made";
    // Goes away in mid-request too, so that both held requests have lost their view model when the
    // gate opens.
    create.reset();

    repository.gate.open();
    // Lets the two released requests run to their end. Touching a destroyed view model would
    // happen here.
    test::processEvents();
    EXPECT_EQ(repository.calls.count(QStringLiteral("createLocker")), 1);
    EXPECT_TRUE(analytics.names().contains(QStringLiteral("locker_join_requested")))
        << "the request itself still went through";
}

TEST_F(LockersScreensTest, CreatingShowsTheInviteCardAndTheLimitKeepsTheFormAway)
{
    signInAndLoad();
    // Read before creating, because this is the id that the fake gives to the next locker.
    const QUuid createdId = repository.nextLockerId;
    auto create = factory.makeCreateLockerViewModel();
    EXPECT_EQ(create->state().form.currentView.kind, CreateLockerViewPage::Kind::creation);
    create->setName(QStringLiteral("Desk"));
    create->setDescription(QStringLiteral("Deep work only"));
    // Runs the task itself, so the result is there on return. With submit, the test would have to
    // wait for it.
    test::run(create->create());
    ASSERT_EQ(create->state().form.currentView.kind, CreateLockerViewPage::Kind::summary);
    EXPECT_TRUE(create->state().hasInvite);
    ASSERT_NE(create->inviteViewModel(), nullptr);

    // Leads from the card to the new locker by way of the navigation, where its id can be read.
    create->openLocker();
    test::processEvents();
    const OpenLocker* open = viewManager.currentDetail().get<OpenLocker>();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->id, createdId);

    // Five more lockers on top of the one just created bring the user to the limit.
    for (int i = 0; i < 5; ++i)
        repository.addLocker(QStringLiteral("Admin %1").arg(i));
    // A separate service on the same repository, loaded after the lockers were added, so it counts
    // them from the start. It needs its own factory, as the fixture's one is bound to the other
    // service.
    LockerService full { repository, analytics, clock };
    test::run(full.loadInitial());
    LockersViewModelFactory atLimit { full, *account.service, viewManager, network, analytics, true };
    EXPECT_EQ(atLimit.makeCreateLockerViewModel()->state().form.currentView.kind,
        CreateLockerViewPage::Kind::cantCreate);
}

TEST_F(LockersScreensTest, SavingAnEditClosesThePopupOrShowsTheErrorSheet)
{
    signInAndLoad();
    const Locker locker = repository.addLocker(QStringLiteral("Desk"));
    // Loads again so that the service knows the locker before it is edited.
    test::run(lockers.loadInitial());
    viewManager.present(SocialPopups::editLocker(locker));
    auto edit = factory.makeEditLockerViewModel(locker);
    // Nothing differs from the locker yet, so there is nothing to save.
    EXPECT_FALSE(edit->state().canSave);
    edit->setName(QStringLiteral("Desk "));
    ASSERT_TRUE(edit->state().canSave) << "a trailing blank is a change";
    test::run(edit->save());
    test::processEvents();
    EXPECT_FALSE(viewManager.currentPopup());
    EXPECT_TRUE(repository.calls.contains(QStringLiteral("updateLocker")));

    // Starts from the same unedited locker. No popup is presented this time, so the only one that
    // can appear is the error sheet.
    auto failing = factory.makeEditLockerViewModel(locker);
    failing->setDescription(QStringLiteral("Deep work, and nothing else"));
    repository.failures[QStringLiteral("updateLocker")]
        = std::make_exception_ptr(LockerError::of(LockerError::Kind::notAdmin));
    test::run(failing->save());
    // Loading must end on failure too, which leaves the form usable for another try.
    EXPECT_FALSE(failing->state().isLoading);
    EXPECT_TRUE(
        test::spinUntil([&] { return viewManager.currentPopup() && viewManager.currentPopup()->isError(); }));
}
