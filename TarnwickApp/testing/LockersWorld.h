#pragma once

#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/LockersViewModelFactory.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickSocial/LockerService.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"

#include <QObject>

namespace tarnwick::fakes {

// The locker service over the fake locker backend, with a signed-in-able account, navigation, a
// network that never changes and the lockers' model factory, on a manual clock: what the lockers
// screens' widget tests and gallery pictures stand on.
class LockersWorld : public QObject
{
    Q_OBJECT
public:
    explicit LockersWorld(
        QDateTime now = QDateTime(QDate(2027, 3, 3), QTime(10, 0), Qt::UTC), QObject* parent = nullptr);
    ~LockersWorld() override;

    // Signs Bob in and loads what the backend holds.
    void signInAndLoad();
    // The sample lockers: one the user administers with two join requests and members in and out of
    // sessions, one the user only belongs to, a full one with a long name. Answers the administered one.
    Locker addSampleLockers();
    // A member of the locker (in a session for `minutes`, or without one).
    LockerMember member(const QString& name, std::optional<int> minutesInSession, LockerRole role) const;

    ManualClock clock;
    ManualTimerFactory timers;
    AuthServiceRig account { clock, timers };
    tarnwick::testing::FakeLockerRepository repository;
    tarnwick::testing::RecordingTracker analytics;
    LockerService lockers { repository, analytics, clock };
    ViewManager viewManager { nullptr, timers };
    StillNetwork network;
    LockersViewModelFactory factory { lockers, *account.service, viewManager, network, analytics, true };
    TickSource ticks { clock, timers };
};

} // namespace tarnwick::fakes
