/*
 * Puts a friend service over an in-memory backend into a loaded state and makes sample friends
 * whose sessions are placed relative to the manual clock. Loading fills the repository first, then
 * signs in, then blocks until the initial load has ended, whether or not it succeeded.
 */
#include "TarnwickApp/testing/FriendsWorld.h"

#include "TarnwickApp/Account/AuthService.h"

#include <QCoroTask>

namespace tarnwick::fakes {
namespace {

// QCoro::waitFor never leaves its loop when the task throws: a failing load is the page's to show,
// so its error ends here.
QCoro::Task<> endingEvenOnFailure(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) { }
}

} // namespace

FriendsWorld::FriendsWorld(QDateTime now, QObject* parent)
    : QObject(parent)
    , clock(std::move(now))
{
    // Registered at construction, so the friend service is already listening when signInAndLoad
    // signs in.
    account.service->addObserver(friends);
}

FriendsWorld::~FriendsWorld() = default;

void FriendsWorld::signInAndLoad(std::vector<Friend> friendList, std::vector<FriendRequest> requests)
{
    repository.friends = std::move(friendList);
    repository.requests = std::move(requests);
    account.signInAs(bobId);
    QCoro::waitFor(endingEvenOnFailure(friends.loadInitial()));
}

Friend FriendsWorld::inSession(const QString& name, int minutes, const QString& avatar) const
{
    // No end time marks the session as still running. With the clock at 10:00, 25 minutes gives a
    // start at 09:35.
    SocialSessionEntry entry(clock.now().addSecs(-60 * minutes), std::nullopt, std::nullopt,
        SocialSessionType::tarnwick(), ItemCategory::phone, SessionActivityCategory::productivity);
    return { QUuid::createUuid(), name, avatar, { entry } };
}

Friend FriendsWorld::finishedToday(
    const QString& name, int minutes, bool appLock, const QString& avatar) const
{
    // The end is fixed at half an hour before now: at 10:00, 45 minutes gives a session from 08:45
    // to 09:30.
    const QDateTime end = clock.now().addSecs(-30 * 60);
    SocialSessionEntry entry(end.addSecs(-60 * minutes), end, std::nullopt,
        appLock ? SocialSessionType::appLock() : SocialSessionType::tarnwick(), ItemCategory::phone,
        std::nullopt);
    return { QUuid::createUuid(), name, avatar, { entry } };
}

Friend FriendsWorld::idle(const QString& name, const QString& avatar)
{
    return { QUuid::createUuid(), name, avatar, {} };
}

FriendRequest FriendsWorld::request(const QString& name)
{
    return { QUuid::createUuid(), name, QString() };
}

} // namespace tarnwick::fakes
