/*
 * Puts a locker service over an in-memory backend into a loaded state and fills that backend with
 * sample lockers. Samples must be added before signInAndLoad for its initial load to find them,
 * because adding them writes to the repository and does not call the service.
 */
#include "TarnwickApp/testing/LockersWorld.h"

#include "TarnwickApp/Account/AuthService.h"

#include <QCoreApplication>
#include <QCoroTask>

namespace tarnwick::fakes {
namespace {

// QCoro::waitFor never leaves its loop when the task throws: a failing load is the page's to show,
// so its error ends here.
QCoro::Task<> lockersLoadEndingEvenOnFailure(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (...) { }
}

} // namespace

LockersWorld::LockersWorld(QDateTime now, QObject* parent)
    : QObject(parent)
    , clock(std::move(now))
{
    account.service->addObserver(lockers);
}

LockersWorld::~LockersWorld() = default;

void LockersWorld::signInAndLoad()
{
    account.signInAs(bobId);
    // Lets events queued during the sign-in run before the explicit load starts.
    QCoreApplication::processEvents();
    QCoro::waitFor(lockersLoadEndingEvenOnFailure(lockers.loadInitial()));
}

LockerMember LockersWorld::member(
    const QString& name, std::optional<int> minutesInSession, LockerRole role) const
{
    LockerMember member { QUuid::createUuid(), name, QString(), role, {} };
    // The optional is tested, not its number: 0 still adds a session starting now, while nullopt
    // leaves the history empty.
    if (minutesInSession)
        member.sessionHistory.push_back(SocialSessionEntry(clock.now().addSecs(-60 * *minutesInSession),
            std::nullopt, 60, SocialSessionType::tarnwick(), ItemCategory::phone, std::nullopt));
    return member;
}

Locker LockersWorld::addSampleLockers()
{
    // This is a local value, so the edits below reach the backend only through the insert that
    // follows them.
    Locker mine = repository.addLocker(QStringLiteral("Morning study group"), LockerRole::admin, 1);
    mine.description = QStringLiteral("Deep work before lunch, every weekday. Phones in the drawer.");
    mine.members.front().username = QStringLiteral("bob");
    mine.members.push_back(member(QStringLiteral("ada"), 47, LockerRole::member));
    mine.members.push_back(
        member(QStringLiteral("Maximiliana-Guadalupe_the_very_long_name"), std::nullopt, LockerRole::member));
    // A name containing markup, which shows whether a screen prints it literally or renders it.
    mine.members.push_back(member(QStringLiteral("<b>cy</b>"), 12, LockerRole::member));
    mine.invites = { { QUuid::createUuid(), QStringLiteral("eli"), QString() },
        { QUuid::createUuid(), QStringLiteral("Bartholomew_the_patient_requester"), QString() } };
    repository.lockers.insert(mine.id, mine);
    // The summary is a record of its own that the insert does not touch, so the edited fields are
    // copied over by hand. The counts come from the lists, which makes inviteCount 2 here.
    LockerSummary& mineSummary = repository.summaries[mine.id];
    mineSummary.name = mine.name;
    mineSummary.description = mine.description;
    mineSummary.memberCount = int(mine.members.size());
    mineSummary.inviteCount = int(mine.invites.size());

    Locker theirs = repository.addLocker(QStringLiteral("book club"), LockerRole::member, 4);
    Locker full
        = repository.addLocker(QStringLiteral("The extraordinarily long lock-in"), LockerRole::member, 20);
    Q_UNUSED(theirs);
    Q_UNUSED(full);
    return mine;
}

} // namespace tarnwick::fakes
