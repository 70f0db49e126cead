/*
 * Wires an AuthService to fakes of its user store, backend, network, cache and timers, and turns
 * what it reports into one list of strings. Observer notifications and the service's own signals
 * write to that same list, so a test can check their relative order in a single comparison.
 * signInAs brings the service to a signed-in state and then empties the list, leaving only what
 * the tested flow adds.
 */
#pragma once

#include "TarnwickAnalytics/AnalyticsEventRepresentable.h"
#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/Account/SavedAccount.h"
#include "TarnwickAuth/testing/FakeAuthRepository.h"
#include "TarnwickAuth/testing/FakeUserRepository.h"
#include "TarnwickCore/MemoryCacheStorage.h"
#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickCore/Uuid.h"
#include "TestSupport/TestSupport.h"

#include <QCoroSignal>
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace tarnwick::accounttest {

class SwitchableNetwork final : public NetworkMonitor
{
public:
    // Written directly, this changes what isConnected answers without any signal; change() also
    // announces it.
    bool connected = true;
    bool isConnected() const override { return connected; }
    void start() override { }
    void change(bool value)
    {
        // Stored before the signal, so a slot that asks isConnected gets the new value. The signal
        // goes out even when the value is unchanged.
        connected = value;
        Q_EMIT connectivityChanged(value);
    }
};

class RecordingTracker final : public AnalyticsTracking
{
public:
    QStringList events; // "name key=value ..."
    void track(const AnalyticsEventRepresentable& event) override
    {
        QString line = event.name();
        const AnalyticsParameters parameters = event.parameters();
        // An event without parameters stays a bare name such as "signed_out"; with one it reads
        // "profile_updated field=username".
        for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
            line += u' ' + it.key() + u'=' + it.value().text();
        events << line;
    }
};

// Opens held calls when the test says so.
class Gate final : public QObject
{
    Q_OBJECT
public:
    // Releases only the calls waiting at this moment; the gate does not stay open for later ones.
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// A profile store whose fetch can be held until the gate opens.
class HoldingUserRepository final : public testing::FakeUserRepository
{
public:
    bool hold = false;
    Gate gate;
    QCoro::Task<Account> fetchAccount(QUuid id) override
    {
        // Read once, as the fetch begins: clearing hold afterwards does not free a call that is
        // already waiting, only opening the gate does.
        if (hold)
            co_await qCoro(&gate, &Gate::opened);
        Account account = co_await testing::FakeUserRepository::fetchAccount(id);
        co_return account;
    }
};

// Writes every notification into a shared log.
class LoggingObserver final : public AuthStateObserver
{
public:
    // The log is kept by reference and must outlive the observer. A name becomes a prefix, so
    // "first" gives "first:didSignOut", which tells several observers apart in one log.
    explicit LoggingObserver(QStringList& log, QString name = {})
        : m_log(log)
        , m_prefix(name.isEmpty() ? QString() : name + u':')
    { }
    // Each notification writes its line without suspending, so the order of lines is the order in
    // which the observers were called.
    QCoro::Task<> didSignIn(QUuid id) override
    {
        add(QStringLiteral("didSignIn ") + short8(id));
        co_return;
    }
    QCoro::Task<> didSignOut() override
    {
        add(QStringLiteral("didSignOut"));
        co_return;
    }
    QCoro::Task<> didAuthenticate(QUuid id) override
    {
        add(QStringLiteral("didAuthenticate ") + short8(id));
        co_return;
    }
    QCoro::Task<> willSignOut(QUuid id) override
    {
        add(QStringLiteral("willSignOut ") + short8(id));
        co_return;
    }
    QCoro::Task<> didResolveSignedOut() override
    {
        add(QStringLiteral("didResolveSignedOut"));
        co_return;
    }
    QCoro::Task<> didFailAuthentication(AuthError error) override
    {
        add(QStringLiteral("didFail ") + error.id());
        co_return;
    }

    static QString short8(const QUuid& id) { return uuidString(id).left(8); }

private:
    void add(const QString& line) { m_log << m_prefix + line; }
    QStringList& m_log;
    QString m_prefix;
};

// The two ids differ within their first eight characters, so the shortened form in the log still
// tells them apart.
inline const QUuid alice = QUuid::fromString(QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"));
inline const QUuid bob = QUuid::fromString(QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002"));

inline Account accountOf(const QUuid& id, const QString& name)
{
    return Account { id, name, name.toLower() + QStringLiteral("@example.com"),
        QStringLiteral("avatar1.png") };
}

// An auth service over the fakes, with a log of the observers' notifications and of the service's
// own changes ("account <name>", "account -", "loading false", "resolved", "logError").
class AuthHarness : public ::testing::Test
{
protected:
    AuthHarness()
    {
        users.profiles.insert(alice, accountOf(alice, QStringLiteral("Alice")));
        users.profiles.insert(bob, accountOf(bob, QStringLiteral("Bob")));
        auth.linkedAccounts
            = { LinkedAuthAccount { LinkedAuthProvider::email, QStringLiteral("alice@example.com") } };
        AuthService::Options options;
        options.platform = AppPlatform::desktopMac;
        // Both lambdas read the harness's fields when called, so a test can change the language or
        // the kind of error after the service has been built.
        options.appLanguage = [this] { return language; };
        // The error itself is ignored; the flag gives the same answer for all of them.
        options.isTemporaryError = [this](const std::exception_ptr&) { return temporaryErrors; };
        service = std::make_unique<AuthService>(users, auth, network, cache, tracker, clock, timers, options);
        service->addObserver(observer);
        QObject::connect(service.get(), &AuthService::accountChanged, [this] {
            log << (service->account() ? QStringLiteral("account ") + service->account()->username
                                       : QStringLiteral("account -"));
        });
        QObject::connect(service.get(), &AuthService::isLoadingSignedInDataChanged, [this](bool loading) {
            // Only the end of a load is logged; its start leaves no line.
            if (!loading)
                log << QStringLiteral("loading false");
        });
        QObject::connect(service.get(), &AuthService::hasResolvedInitialAuthStateChanged,
            [this](bool) { log << QStringLiteral("resolved"); });
        QObject::connect(service.get(), &AuthService::errorLogged,
            [this](const std::exception_ptr&) { log << QStringLiteral("logError"); });
    }

    bool hasSavedAccount()
    {
        // Key and scope must match those used by saveAccount and by the service, or the check
        // would look at a different record.
        return cache
            .readFromStorage(CacheKey<SavedAccount> { QStringLiteral("signed-in-account"), CacheScope::user })
            .has_value();
    }
    void saveAccount(const Account& account)
    {
        cache.writeToStorage(SavedAccount { account, {} },
            CacheKey<SavedAccount> { QStringLiteral("signed-in-account"), CacheScope::user });
    }
    // Pending events run before the log is emptied, so late lines of the sign-in cannot slip into
    // a test's expectation. The tracker's events and the fakes' call lists are not cleared.
    void signInAs(const QUuid& id)
    {
        test::run(service->authStateDidChange(id));
        test::processEvents();
        log.clear();
    }

    // Members are built from top to bottom and destroyed in reverse, so whatever refers to another
    // member has to stand below it, as the cache does with its storage and clock.
    HoldingUserRepository users;
    testing::FakeAuthRepository auth;
    SwitchableNetwork network;
    std::shared_ptr<ManualClock> clockPtr = std::make_shared<ManualClock>();
    ManualClock& clock = *clockPtr;
    CacheStorageMemory cacheStorage;
    AppCache cache { cacheStorage, clock };
    RecordingTracker tracker;
    ManualTimerFactory timers;
    AppLanguage language = AppLanguage::en;
    bool temporaryErrors = false;
    QStringList log;
    LoggingObserver observer { log };
    // Declared last and so destroyed first, while the fakes, log and observer it works with still
    // exist.
    std::unique_ptr<AuthService> service;
};

} // namespace tarnwick::accounttest
