// The friends screens in the gallery, with sample friends.
#include "GalleryRegistry.h"
#include "GallerySamples.h"
#include "TarnwickApp/Screens/Friends/AddFriendView.h"
#include "TarnwickApp/Screens/Friends/FriendCardView.h"
#include "TarnwickApp/Screens/Friends/FriendInviteCardView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionCardView.h"
#include "TarnwickApp/Screens/Friends/FriendSessionStatusPillView.h"
#include "TarnwickApp/Screens/Friends/FriendsPageView.h"
#include "TarnwickApp/Screens/Friends/InviteFriendView.h"
#include "TarnwickApp/Screens/Friends/RemoveFriendConfirmView.h"
#include "TarnwickApp/Social/AddFriendPopupViewModel.h"
#include "TarnwickApp/Social/FriendsViewModel.h"
#include "TarnwickApp/Social/InviteFriendViewModel.h"
#include "TarnwickApp/Social/RemoveFriendViewModel.h"
#include "TarnwickApp/testing/FriendsWorld.h"
#include "TarnwickCore/Social/FriendError.h"
#include "TarnwickDesign/Components/PopupSheet.h"
#include "TarnwickDesign/Components/StackView.h"

#include <QCoroSignal>
#include <QCoroTask>

namespace tarnwick {
namespace {

using fakes::FriendsWorld;

// Draws the friends page, its cards and its popups on sample friends, with fixed answers in place
// of a backend. Each picture creates a FriendsWorld, which stands in for the account, repository
// and clock, puts friends or failures into it and then builds view models and views on top. Loads
// that can finish are waited for before the widget is returned, while a loading look comes from a
// coroutine that never resumes. The long name here recurs in many pictures to show how a layout
// copes with it.
const QString kLongFriendName = QStringLiteral("Maximiliana-Guadalupe_the_very_long_username_2027");

// Mixes running, finished and idle friends. One session has run for 26 hours and 5 minutes, which
// passes a full day, and one name contains tags, which would turn bold in a label that treats
// names as rich text.
std::vector<Friend> sampleFriends(const FriendsWorld& world)
{
    return { world.inSession(QStringLiteral("ada"), 47, QStringLiteral("ada.png")),
        world.finishedToday(QStringLiteral("bo"), 95, true), FriendsWorld::idle(QStringLiteral("cy")),
        world.inSession(kLongFriendName, 60 * 26 + 5), FriendsWorld::idle(QStringLiteral("<b>dee</b>")) };
}

// A page over its own world, which the returned widget owns.
QWidget* friendsPageOver(
    const GalleryContext& context, const std::function<void(FriendsWorld&)>& fill, bool backend = true)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* world = new FriendsWorld(gallery::now(), holder);
    // Runs before the view model is built, so sign-in, friends, failures and an open detail are
    // already in place when the model first looks at the world.
    fill(*world);
    auto* model = new FriendsViewModel(
        world->friends, *world->account.service, world->viewManager, world->network, backend, holder);
    // The maker has to be set before inviteViewModel() is called below. Its coroutine returns a
    // fixed code without suspending, so the wait that follows has nothing slow to wait for.
    model->setInviteViewModelMaker([] {
        return std::make_unique<InviteFriendViewModel>(
            []() -> QCoro::Task<QString> { co_return QStringLiteral("K7M2PQRS"); }, [](const QString&) {},
            std::function<void()>());
    });
    QCoro::waitFor(model->inviteViewModel()->load());
    layout->addWidget(new FriendsPageView(*model, context.images, world->ticks, world->clock, holder));
    return holder;
}

QWidget* friendsPage(const GalleryContext& context)
{
    return friendsPageOver(context, [](FriendsWorld& world) {
        world.signInAndLoad(sampleFriends(world),
            { FriendsWorld::request(QStringLiteral("eli")), FriendsWorld::request(kLongFriendName) });
    });
}

// Shows three pages side by side with equal stretch: nobody signed in, no backend, and a friends
// fetch that fails. Each has its own world, so the failure stays in the third page.
QWidget* friendsPageStates(const GalleryContext& context)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    row->addWidget(friendsPageOver(context, [](FriendsWorld&) {}), 1);
    row->addWidget(friendsPageOver(
                       context, [](FriendsWorld&) {}, false),
        1);
    row->addWidget(friendsPageOver(context,
                       [](FriendsWorld& world) {
                           // The failure is stored before signing in, because signInAndLoad is
                           // what sets off the fetch that should meet it.
                           world.repository.failures[QStringLiteral("fetchFriends")]
                               = std::make_exception_ptr(FriendError(FriendError::Kind::notFound));
                           world.signInAndLoad({});
                       }),
        1);
    return row;
}

QWidget* friendsPageEmpty(const GalleryContext& context)
{
    return friendsPageOver(context, [](FriendsWorld& world) { world.signInAndLoad({}); });
}

// A friend with one session of each kind the detail shows.
Friend friendWithSessions(const FriendsWorld& world)
{
    Friend ada = world.inSession(kLongFriendName, 47);
    const QDateTime now = world.clock.now();
    // Larger numbers lie further back, so an end has a smaller number than its start: at(60 * 20)
    // to at(60 * 20 - 24) is a session of 24 minutes that began 20 hours ago.
    const auto at = [&now](int minutesAgo) { return now.addSecs(-60 * qint64(minutesAgo)); };
    // Entries go from newest to oldest. The first has no end and therefore counts as running; the
    // others are finished.
    ada.sessionHistory = {
        SocialSessionEntry(at(20), std::nullopt, 60,
            SocialSessionType::appLock(SocialSessionAppLockData { 1200, AppGroupBlockingType::allow }),
            ItemCategory::phone, SessionActivityCategory::productivity),
        SocialSessionEntry(at(150), at(90), 45, SocialSessionType::tarnwick(), ItemCategory::vaping,
            SessionActivityCategory::reading),
        SocialSessionEntry(at(60 * 20), at(60 * 20 - 24), 25, SocialSessionType::tarnwick(),
            ItemCategory::alcohol, std::nullopt),
        SocialSessionEntry(at(60 * 30), at(60 * 30 - 47), std::nullopt, SocialSessionType::appLock(),
            ItemCategory::phone, SessionActivityCategory::exercise),
    };
    return ada;
}

QWidget* friendDetail(const GalleryContext& context)
{
    return friendsPageOver(context, [](FriendsWorld& world) {
        const Friend ada = friendWithSessions(world);
        world.signInAndLoad({ ada });
        // The detail gets the same record that was just loaded into the list, so the page and the
        // detail show the same friend.
        world.viewManager.showDetail(SharedPayload::of(ada));
    });
}

QWidget* friendCards(const GalleryContext& context)
{
    auto* holder = new QWidget;
    auto* world = new FriendsWorld(gallery::now(), holder);
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::md, holder);
    for (const Friend& friendRecord : sampleFriends(*world)) {
        auto* card = new FriendCardView(friendRecord, context.images, world->ticks, world->clock, row);
        // One fixed width for every card, so the very long name has to fit the same space as the
        // short ones.
        card->setFixedWidth(170);
        row->addWidget(card);
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(row);
    return holder;
}

// The add-friend popup on one page of its lookup.
QWidget* addFriendOn(const GalleryContext& context, std::optional<QString> text,
    FriendInvitePreview::Status status, std::exception_ptr failure, bool submit)
{
    auto* holder = new QWidget;
    auto* world = new FriendsWorld(gallery::now(), holder);
    world->repository.preview = { QUuid::createUuid(), kLongFriendName, QString(), status };
    if (failure)
        world->repository.failures[QStringLiteral("fetchInvitePreview")] = failure;
    world->account.signInAs(fakes::bobId);
    // Captures the world pointer by value, because the model calls this after the function has
    // returned. Both lookups go through the world's friends service and end at the fake
    // repository.
    auto makeLookup = [world](const QString& code) {
        return std::make_unique<AddFriendViewModel>(
            code, true, [world](QString c) { return world->friends.fetchInvitePreview(std::move(c)); },
            [world](QString c) { return world->friends.sendFriendRequest(std::move(c)); });
    };
    // The text is moved into the model, so the parameter must not be read after this line.
    auto* model = new AddFriendPopupViewModel(std::move(text), makeLookup, {}, holder);
    if (submit)
        model->submit();
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(new AddFriendView(*model, context.images)));
    return holder;
}

QWidget* addFriendPopups(const GalleryContext& context)
{
    using Status = FriendInvitePreview::Status;
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg);
    auto* top = new RowView(Qt::AlignTop, &ThemeSpacing::lg, column);
    top->addWidget(addFriendOn(context, std::nullopt, Status::none, nullptr, false));
    // The only popup that is submitted: it starts from typed text, and submitting makes the model
    // act on it before the picture is taken.
    top->addWidget(addFriendOn(
        context, QStringLiteral("https://example.com/friend-invite?code=no"), Status::none, nullptr, true));
    column->addWidget(top);
    auto* bottom = new RowView(Qt::AlignTop, &ThemeSpacing::lg, column);
    bottom->addWidget(addFriendOn(context, QStringLiteral("K7M2PQRS"), Status::none, nullptr, false));
    bottom->addWidget(
        addFriendOn(context, QStringLiteral("K7M2PQRS"), Status::alreadyFriends, nullptr, false));
    // The stored failure makes the preview fetch throw, so this popup shows the failed lookup
    // although a preview is set as well.
    bottom->addWidget(addFriendOn(context, QStringLiteral("K7M2PQRS"), Status::none,
        std::make_exception_ptr(FriendError(FriendError::Kind::notFound)), false));
    column->addWidget(bottom);
    return column;
}

QWidget* removeFriend(const GalleryContext&)
{
    auto* holder = new QWidget;
    auto* world = new FriendsWorld(gallery::now(), holder);
    // The removal callback finishes at once without doing anything, so confirming in the gallery
    // would remove no friend.
    auto* model = new RemoveFriendViewModel(
        FriendsWorld::idle(kLongFriendName), [](QUuid) -> QCoro::Task<> { co_return; }, world->viewManager,
        holder);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PopupSheet(new RemoveFriendConfirmView(*model)));
    return holder;
}

QWidget* inviteFriend(const GalleryContext&)
{
    // While the code loads, loaded, and with the link copied.
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::lg);
    // Stands for a backend that has not answered yet: nothing ever renames it.
    auto* pending = new QObject(row);
    // This model is never passed to waitFor: its coroutine waits for a signal that is not sent, so
    // the call would not return.
    auto* loading = new InviteFriendViewModel(
        [pending]() -> QCoro::Task<QString> {
            co_await qCoro(pending, &QObject::objectNameChanged);
            co_return QString();
        },
        [](const QString&) {}, {}, row);
    row->addWidget(new PopupSheet(new InviteFriendView(*loading)));
    for (const bool copied : { false, true }) {
        auto* model = new InviteFriendViewModel(
            []() -> QCoro::Task<QString> { co_return QStringLiteral("K7M2PQRS"); }, [](const QString&) {}, {},
            row);
        // Waits until the code is there, since copyLink below works on a loaded code. The callback
        // for the copied text ignores what it gets.
        QCoro::waitFor(model->load());
        if (copied)
            model->copyLink();
        row->addWidget(new PopupSheet(new InviteFriendView(*model)));
    }
    return row;
}

// The page's invite card while its code loads, after a failed load, and loaded with the link copied.
QWidget* friendInviteCards(const GalleryContext&)
{
    auto* holder = new QWidget;
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, holder);
    // Stands for a backend that has not answered yet: nothing ever renames it.
    auto* pending = new QObject(holder);
    // The three looks are 0 for loading, 1 for failed and 2 for loaded with the link copied. The
    // number is captured by value, so each coroutine keeps its own.
    for (const int look : { 0, 1, 2 }) {
        auto* model = new InviteFriendViewModel(
            [look, pending]() -> QCoro::Task<QString> {
                if (look == 0)
                    co_await qCoro(pending, &QObject::objectNameChanged);
                // Thrown inside a coroutine, this does not leave the call directly. The task
                // stores it and rethrows it to whoever awaits the result, just as a failed request
                // would arrive.
                if (look == 1)
                    throw FriendError(FriendError::Kind::notFound);
                co_return QStringLiteral("K7M2PQRS");
            },
            [](const QString&) {}, {}, holder);
        // Look 0 has to be skipped, because waiting for its load would block the gallery forever.
        if (look > 0)
            QCoro::waitFor(model->load());
        if (look == 2)
            model->copyLink();
        column->addWidget(new FriendInviteCardView(*model));
    }
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(column);
    return holder;
}

// Sessions of every kind, as a friend's detail lists them.
QWidget* friendSessionCards(const GalleryContext&)
{
    auto* holder = new QWidget;
    auto* world = new FriendsWorld(gallery::now(), holder);
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::lg, holder);
    // The loop reads a member of a temporary friend, and C++ then keeps the whole friend alive
    // until the loop ends. That would not hold for a method that returned a reference to the
    // history.
    for (const SocialSessionEntry& session : friendWithSessions(*world).sessionHistory)
        column->addWidget(new FriendSessionCardView(session, world->ticks, world->clock));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(column);
    return holder;
}

// The status pill without a session, running (a plain session and a long key session) and finished.
QWidget* friendStatusPills(const GalleryContext&)
{
    auto* holder = new QWidget;
    auto* world = new FriendsWorld(gallery::now(), holder);
    // The sessions are taken from sample friends, apart from the last, which is built by hand: it
    // began 60 * (60 * 26 + 5) = 93900 seconds ago and has no end, so it is still running after
    // more than a day.
    const std::vector<std::optional<SocialSessionEntry>> sessions { std::nullopt,
        world->inSession(QStringLiteral("ada"), 47).latestSession(),
        world->finishedToday(QStringLiteral("bo"), 95, false).latestSession(),
        world->finishedToday(QStringLiteral("cy"), 30, true).latestSession(),
        SocialSessionEntry(world->clock.now().addSecs(-60 * (60 * 26 + 5)), std::nullopt, std::nullopt,
            SocialSessionType::appLock(), ItemCategory::phone, std::nullopt) };
    auto* column = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md, holder);
    for (const auto& session : sessions)
        column->addWidget(new FriendSessionStatusPillView(session, world->ticks));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(column);
    return holder;
}

} // namespace

void registerFriendsGallery(GalleryRegistry& registry)
{
    gallery::addWithSpanish(registry, QStringLiteral("friends-page"), { 1180, 760 }, friendsPage);
    gallery::addWithSpanish(registry, QStringLiteral("friends-page-narrow"), { 760, 1100 }, friendsPage);
    gallery::addWithSpanish(
        registry, QStringLiteral("friends-page-states"), { 1500, 420 }, friendsPageStates);
    // Registered directly with no language set, unlike the other entries here, which go through
    // addWithSpanish.
    registry.add({ QStringLiteral("friends-page-empty"), { 1180, 600 }, friendsPageEmpty, std::nullopt });
    gallery::addWithSpanish(registry, QStringLiteral("friend-detail"), { 760, 1060 }, friendDetail);
    // Empty braces give no width or height for this picture; the pages above pass fixed sizes.
    gallery::addWithSpanish(registry, QStringLiteral("friend-cards"), {}, friendCards);
    gallery::addWithSpanish(registry, QStringLiteral("add-friend"), {}, addFriendPopups);
    gallery::addWithSpanish(registry, QStringLiteral("remove-friend"), {}, removeFriend);
    gallery::addWithSpanish(registry, QStringLiteral("invite-friend"), {}, inviteFriend);
    gallery::addWithSpanish(registry, QStringLiteral("friend-invite-card"), { 560, 600 }, friendInviteCards);
    gallery::addWithSpanish(
        registry, QStringLiteral("friend-session-cards"), { 640, 760 }, friendSessionCards);
    gallery::addWithSpanish(registry, QStringLiteral("friend-status-pills"), {}, friendStatusPills);
}

} // namespace tarnwick
