/*
 * Tests the two friend view models with lambdas in place of a service, so each test decides what a
 * call returns or throws. For a single friend it checks which sessions are shown, how a refresh
 * updates the record and when the removing flag is up. For adding a friend, tables map each lookup
 * or send result to the page it must lead to, starting from the loading page and passing through
 * the sending page. Both models announce a state change only when the new state differs.
 */
#include "TarnwickCore/Social/FriendError.h"
#include "TarnwickSocial/AddFriendViewModel.h"
#include "TarnwickSocial/FriendViewModel.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"
#include "TestSupport/TestSupport.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tarnwick;
using namespace tarnwick::testing;
using tarnwick::test::run;

namespace {

const QDateTime noon(QDate(2027, 1, 15), QTime(12, 0), Qt::UTC);

// Times count back from the fixed noon: entry(30, 600) runs from 11:30 to 11:40. Without a length
// the session has no end and counts as active.
SocialSessionEntry entry(int startMinutesAgo, std::optional<int> lengthSeconds)
{
    const QDateTime start = noon.addSecs(-60 * startMinutesAgo);
    std::optional<QDateTime> end;
    if (lengthSeconds)
        end = start.addSecs(*lengthSeconds);
    return SocialSessionEntry(
        start, end, 30, SocialSessionType::tarnwick(), ItemCategory::phone, std::nullopt);
}

std::exception_ptr friendError(FriendError::Kind kind)
{
    return std::make_exception_ptr(FriendError(kind));
}

// Shared by several tests; the lookup table copies it before it sets another status.
const FriendInvitePreview bob { QUuid::createUuid(), QStringLiteral("bob"), QStringLiteral("b.png"),
    FriendInvitePreview::Status::none };

} // namespace

TEST(FriendViewModel, SessionsRefreshAndRemove)
{
    // Of these four, the first, 299 seconds long and two hours old, is not shown. The running one
    // comes first as the newest, followed by the two that both start at 11:30.
    Friend original { QUuid::createUuid(), QStringLiteral("bob"), QString(),
        { entry(120, 299), entry(30, 600), entry(0, std::nullopt), entry(30, 900) } };
    std::optional<Friend> inList = original;
    // The lambdas capture these by reference, so setting one later changes what the next refresh
    // or removal does on the same model.
    std::exception_ptr refreshFailure;
    std::exception_ptr removeFailure;
    // The removal lambda has to look at the model it is passed to, which does not exist yet, so
    // the pointer is filled in right after construction.
    FriendViewModel* observed = nullptr;
    bool removingDuringAwait = false;
    FriendViewModel model(
        original,
        [&]() -> QCoro::Task<> {
            if (refreshFailure)
                std::rethrow_exception(refreshFailure);
            co_return;
        },
        [&](QUuid) { return inList; },
        [&](QUuid) -> QCoro::Task<> {
            // Read in the middle of the removal, because the flag is down again by the time
            // remove() has ended.
            removingDuringAwait = observed->state().isRemoving;
            if (removeFailure)
                std::rethrow_exception(removeFailure);
            co_return;
        });
    observed = &model;
    const auto sessions = model.sessions();
    ASSERT_EQ(sessions.size(), 3u);
    EXPECT_TRUE(sessions[0].isActive());
    EXPECT_EQ(sessions[1], original.sessionHistory[1]); // equal starts keep their order
    EXPECT_EQ(sessions[2], original.sessionHistory[3]);

    QSignalSpy changes(&model, &FriendViewModel::stateChanged);
    run(model.refresh()); // an equal copy announces nothing
    EXPECT_EQ(changes.count(), 0);
    inList->avatar = QStringLiteral("new.png");
    run(model.refresh());
    EXPECT_EQ(model.state().friendRecord.avatar, u"new.png");
    // When the friend is no longer in the list, the model keeps the last known record and does not
    // clear it.
    inList.reset();
    run(model.refresh());
    EXPECT_EQ(model.state().friendRecord.avatar, u"new.png");
    refreshFailure = friendError(FriendError::Kind::notFound);
    EXPECT_THROW(run(model.refresh()), FriendError);

    removeFailure = friendError(FriendError::Kind::notFound);
    EXPECT_THROW(run(model.remove()), FriendError);
    EXPECT_TRUE(removingDuringAwait);
    // The flag has to come down after a failure too, or the model would look busy for good.
    EXPECT_FALSE(model.state().isRemoving);
}

TEST(AddFriendViewModel, LookupPagesTable)
{
    using Kind = AddFriendPage::Kind;
    using Status = FriendInvitePreview::Status;
    struct Case
    {
        std::optional<Status> status; // nothing: the lookup fails with `failure`
        std::exception_ptr failure;
        // When false, status none leads to limitReached and not to the preview, while an incoming
        // request still shows its preview.
        bool canAdd;
        Kind page;
    } cases[] = {
        { Status::isSelf, nullptr, true, Kind::isSelf },
        { Status::alreadyFriends, nullptr, true, Kind::alreadyFriends },
        { Status::pending, nullptr, true, Kind::pending },
        { Status::incoming, nullptr, false, Kind::preview },
        { Status::none, nullptr, true, Kind::preview },
        { Status::none, nullptr, false, Kind::limitReached },
        { std::nullopt, friendError(FriendError::Kind::notFound), true, Kind::notFound },
        { std::nullopt, friendError(FriendError::Kind::isSelf), true, Kind::isSelf },
        { std::nullopt, friendError(FriendError::Kind::limitReached), true, Kind::limitReached },
        { std::nullopt, friendError(FriendError::Kind::requestAlreadySent), true, Kind::error },
        { std::nullopt, std::make_exception_ptr(std::runtime_error("offline")), true, Kind::error },
        // An answer dropped after the account changed leaves the page alone.
        { std::nullopt, std::make_exception_ptr(CancellationError()), true, Kind::loading },
    };
    for (const Case& c : cases) {
        int lookups = 0;
        AddFriendViewModel model(
            QStringLiteral("K7M2PQRS"), c.canAdd,
            [&](QString) -> QCoro::Task<FriendInvitePreview> {
                ++lookups;
                if (c.failure)
                    std::rethrow_exception(c.failure);
                FriendInvitePreview found = bob;
                // Reached only in rows without a failure. Each of those sets a status, which this
                // needs, as reading an empty optional is undefined.
                found.status = *c.status;
                co_return found;
            },
            [](QString) -> QCoro::Task<FriendRequestResult> { co_return FriendRequestResult::sent; });
        run(model.loadPreview());
        EXPECT_EQ(model.state().currentPage.kind, c.page) << int(c.page);
        // The cancelled row is left out: its page is still loading, so a second call would rightly
        // look the code up again.
        if (c.page != Kind::loading) {
            run(model.loadPreview()); // only a loading page looks the code up
            EXPECT_EQ(lookups, 1);
        }
    }
}

TEST(AddFriendViewModel, SendPagesTable)
{
    using Kind = AddFriendPage::Kind;
    struct Case
    {
        // Null means that the send succeeds with the result beside it. In failing rows that result
        // is a mere filler, as the lambda throws before returning it.
        std::exception_ptr failure;
        FriendRequestResult result;
        // The same error can lead elsewhere than in a lookup: requestAlreadySent gives the pending
        // page here but an error page there.
        Kind page;
    } cases[] = {
        { nullptr, FriendRequestResult::sent, Kind::sent },
        { nullptr, FriendRequestResult::accepted, Kind::accepted },
        { friendError(FriendError::Kind::alreadyFriends), {}, Kind::alreadyFriends },
        { friendError(FriendError::Kind::requestAlreadySent), {}, Kind::pending },
        { friendError(FriendError::Kind::tooManyPendingRequests), {}, Kind::error },
        { friendError(FriendError::Kind::limitReached), {}, Kind::limitReached },
    };
    for (const Case& c : cases) {
        CallGate gate;
        // Holds the send open so that the sending page can be seen before the result replaces it.
        gate.closed = true;
        bool done = false;
        AddFriendViewModel model(
            QStringLiteral("K7M2PQRS"), true,
            [](QString) -> QCoro::Task<FriendInvitePreview> { co_return bob; },
            [&](QString code) -> QCoro::Task<FriendRequestResult> {
                EXPECT_EQ(code, u"K7M2PQRS");
                co_await gate.pass();
                // Set before the throw or return, so the wait below ends for successes and
                // failures alike.
                done = true;
                if (c.failure)
                    std::rethrow_exception(c.failure);
                co_return c.result;
            });
        run(model.loadPreview());
        model.sendRequest(bob);
        EXPECT_EQ(model.state().currentPage.kind, Kind::sending);
        gate.open();
        test::spinUntil([&] { return done; });
        // The flag is set inside the callback, before the model has handled the outcome, so events
        // are processed once more before the page is read.
        test::processEvents();
        EXPECT_EQ(model.state().currentPage.kind, c.page) << int(c.page);
        // These pages still carry the person the request was for.
        if (c.page == Kind::alreadyFriends || c.page == Kind::pending || c.page == Kind::sent) {
            EXPECT_EQ(model.state().currentPage.preview, bob);
        }
        // Only the row with tooManyPendingRequests ends here, so its exact message can be
        // expected.
        if (c.page == Kind::error) {
            EXPECT_EQ(asAppDetailedError(model.state().currentPage.error)->message(),
                u"You have too many pending friend requests. Please wait for some to be answered.");
        }
    }
}

TEST(AddFriendViewModel, ErrorPagesWithTheSameDescriptionAreEqual)
{
    AddFriendViewModel model(
        QStringLiteral("K7M2PQRS"), true, [](QString) -> QCoro::Task<FriendInvitePreview> { co_return bob; },
        [](QString) -> QCoro::Task<FriendRequestResult> { co_return FriendRequestResult::sent; });
    model.setCurrentPage(AddFriendPage::failed(friendError(FriendError::Kind::alreadyFriends)));
    QSignalSpy changes(&model, &AddFriendViewModel::stateChanged);
    // This is a new exception object with the same description as the one already shown. Pages are
    // compared by description and not by pointer, so nothing is announced.
    model.setCurrentPage(AddFriendPage::failed(friendError(FriendError::Kind::alreadyFriends)));
    EXPECT_EQ(changes.count(), 0);
    // Another kind has another description, so this page counts as different and is announced
    // once.
    model.setCurrentPage(AddFriendPage::failed(friendError(FriendError::Kind::isSelf)));
    EXPECT_EQ(changes.count(), 1);
}
