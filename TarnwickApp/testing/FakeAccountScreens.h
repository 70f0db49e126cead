#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickAuth/Account.h"
#include "TarnwickAuth/testing/FakeAuthRepository.h"
#include "TarnwickAuth/testing/FakeUserRepository.h"
#include "TarnwickCore/AppCache.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/MemoryCacheStorage.h"
#include "TarnwickCore/NetworkMonitor.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>
#include <exception>
#include <memory>

namespace tarnwick {
class AuthService;
}

namespace tarnwick::fakes {

// Lets a held call go on, with an error or without.
class Gate final : public QObject
{
    Q_OBJECT
public:
    void open(std::exception_ptr failure = nullptr)
    {
        error = std::move(failure);
        Q_EMIT opened();
    }
    std::exception_ptr error;
Q_SIGNALS:
    void opened();
};

// The fake backend sign-in, whose email and browser sign-ins can be held until the test opens them; a
// cancelled browser sign-in fails with a cancellation, as the backend's does.
class HoldingAuthRepository final : public testing::FakeAuthRepository
{
public:
    bool holdSignIn = false;
    bool holdBrowser = false;
    bool holdSignOut = false;
    Gate signInGate;
    Gate browserGate;
    Gate signOutGate;

    QCoro::Task<> signOut() override
    {
        co_await testing::FakeAuthRepository::signOut();
        if (holdSignOut)
            co_await qCoro(&signOutGate, &Gate::opened);
    }

    QCoro::Task<> signIn(QString email, QString password) override
    {
        co_await testing::FakeAuthRepository::signIn(email, password);
        if (holdSignIn) {
            co_await qCoro(&signInGate, &Gate::opened);
            if (signInGate.error)
                std::rethrow_exception(signInGate.error);
        }
    }
    QCoro::Task<> signInWithOAuth(QUrl callbackURL) override
    {
        co_await testing::FakeAuthRepository::signInWithOAuth(callbackURL);
        if (holdBrowser) {
            co_await qCoro(&browserGate, &Gate::opened);
            if (browserGate.error)
                std::rethrow_exception(browserGate.error);
        }
    }
    void cancelBrowserSignIn() override
    {
        testing::FakeAuthRepository::cancelBrowserSignIn();
        if (holdBrowser)
            browserGate.open(std::make_exception_ptr(CancellationError()));
    }
};

class StillNetwork final : public NetworkMonitor
{
public:
    bool isConnected() const override { return true; }
    void start() override { }
};

// Writes each event as "name key=value ...".
class RecordingTracker final : public AnalyticsTracking
{
public:
    QStringList events;
    void track(const AnalyticsEventRepresentable& event) override
    {
        QString line = event.name();
        const AnalyticsParameters parameters = event.parameters();
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            line += u' ' + it.key() + u'=' + it.value().text();
        events << line;
    }
};

inline const QUuid aliceId = QUuid::fromString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"));
inline const QUuid bobId = QUuid::fromString(QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002"));

inline Account accountOf(const QUuid& id, const QString& name)
{
    return Account { id, name, name.toLower() + QStringLiteral("@example.com"), QString() };
}

// The auth service over the fake backend, with everything it stands on but the clock and the timers.
struct AuthServiceRig
{
    AuthServiceRig(const Clock& clock, TimerFactory& timers);
    ~AuthServiceRig();
    // The backend reports `id` signed in and the service loads the account; the call and event lists
    // are emptied afterwards.
    void signInAs(const QUuid& id);

    testing::FakeUserRepository users;
    HoldingAuthRepository auth;
    StillNetwork network;
    const Clock& clock;
    TimerFactory& timers;
    CacheStorageMemory cacheStorage;
    AppCache cache { cacheStorage, clock };
    RecordingTracker tracker;
    std::unique_ptr<AuthService> service;
};

} // namespace tarnwick::fakes
