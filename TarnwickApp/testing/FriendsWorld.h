#pragma once

#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/testing/FakeAccountScreens.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/TickSource.h"
#include "TarnwickSocial/FriendService.h"
#include "TarnwickSocial/testing/FakeSocialRepositories.h"

#include <QObject>

namespace tarnwick::fakes {

// The friend service over the fake friend backend, with a signed-in-able account, navigation, a
// network that never changes and the shared tick, on a manual clock: what the friends screens' widget
// tests and gallery pictures stand on.
class FriendsWorld : public QObject
{
    Q_OBJECT
public:
    explicit FriendsWorld(
        QDateTime now = QDateTime(QDate(2027, 3, 3), QTime(10, 0), Qt::UTC), QObject* parent = nullptr);
    ~FriendsWorld() override;

    // Signs Bob in and loads the friends and requests the backend holds.
    void signInAndLoad(std::vector<Friend> friends, std::vector<FriendRequest> requests = {});

    // Sample friends relative to the clock: in a session for `minutes`, finished today after `minutes`
    // (an app lock when `appLock`), and without any session.
    Friend inSession(const QString& name, int minutes, const QString& avatar = {}) const;
    Friend finishedToday(const QString& name, int minutes, bool appLock, const QString& avatar = {}) const;
    static Friend idle(const QString& name, const QString& avatar = {});
    static FriendRequest request(const QString& name);

    ManualClock clock;
    ManualTimerFactory timers;
    AuthServiceRig account { clock, timers };
    tarnwick::testing::FakeFriendRepository repository;
    tarnwick::testing::RecordingTracker analytics;
    FriendService friends { repository, analytics, clock };
    ViewManager viewManager { nullptr, timers };
    StillNetwork network;
    TickSource ticks { clock, timers };
};

} // namespace tarnwick::fakes
