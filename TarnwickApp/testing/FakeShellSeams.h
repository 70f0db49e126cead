#pragma once

#include "TarnwickApp/Sessions/SessionHistorySyncing.h"
#include "TarnwickApp/Shell/AccountScopedService.h"
#include "TarnwickApp/Shell/AccountState.h"
#include "TarnwickApp/Shell/Loadable.h"
#include "TarnwickApp/Shell/StoreOwnershipState.h"
#include "TarnwickAuth/PersistenceContainer.h"
#include "TarnwickAuth/PersistenceContainerFactory.h"
#include "TarnwickCore/NetworkMonitor.h"

#include <QObject>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tarnwick::fakes {

// A failure that names where it came from.
struct NamedFailure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Every fake below writes what it is asked to do into one shared list, so a test reads the order.
class ShellCallLog
{
public:
    QStringList calls;
};

class FakeLoadable final : public Loadable
{
public:
    FakeLoadable(ShellCallLog& log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    { }
    void load() override { m_log.calls.append(m_name + QStringLiteral(".load")); }

private:
    ShellCallLog& m_log;
    QString m_name;
};

class FakeAccountScopedService final : public AccountScopedService
{
public:
    FakeAccountScopedService(ShellCallLog& log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    { }
    void reset() override { m_log.calls.append(m_name + QStringLiteral(".reset")); }

private:
    ShellCallLog& m_log;
    QString m_name;
};

// Holds work until the test opens it.
class ShellGate final : public QObject
{
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }
Q_SIGNALS:
    void opened();
};

// Loads once per reset, as the friend and locker services do; `failures` makes the next loads throw,
// `gate` holds a load until it opens.
class FakeInitiallyLoadedService final : public InitiallyLoadedService
{
public:
    FakeInitiallyLoadedService(ShellCallLog& log, QString name)
        : m_log(log)
        , m_name(std::move(name))
    { }
    void reset() override;
    QCoro::Task<> loadInitial() override;

    int failures = 0;
    bool loaded = false;
    ShellGate* gate = nullptr;

private:
    ShellCallLog& m_log;
    QString m_name;
};

class FakeAccountState final : public QObject, public AccountState
{
    Q_OBJECT

public:
    explicit FakeAccountState(ShellCallLog& log)
        : m_log(log)
    { }
    bool isSignedIn() const override { return signedIn; }
    void startAuthStateListening() override { m_log.calls.append(QStringLiteral("auth.startListening")); }
    QCoro::Task<> waitForInitialAuthState() override;
    QCoro::Task<> restoreSession() override;

    // Lets a held wait for the first authentication state return.
    void resolveInitialState() { Q_EMIT initialStateResolved(); }

    bool signedIn = false;
    // The wait returns only when the test resolves it.
    bool holdInitialState = false;
    // The next restores throw this many times.
    int restoreFailures = 0;

Q_SIGNALS:
    void initialStateResolved();

private:
    ShellCallLog& m_log;
};

class FakeStoreOwnership final : public StoreOwnershipState
{
public:
    bool isOwnedBySignedInAccount() const override { return owned; }
    void storeWasReassigned(const Account& account) override
    {
        owned = true;
        reassignedTo.append(account);
    }
    bool owned = false;
    QList<Account> reassignedTo;
};

class FakeNetworkMonitor final : public NetworkMonitor
{
    Q_OBJECT

public:
    explicit FakeNetworkMonitor(ShellCallLog& log)
        : m_log(log)
    { }
    bool isConnected() const override { return true; }
    void start() override { m_log.calls.append(QStringLiteral("network.start")); }

private:
    ShellCallLog& m_log;
};

class RecordingHistorySync final : public SessionHistorySyncing
{
public:
    explicit RecordingHistorySync(ShellCallLog& log)
        : m_log(log)
    { }
    void sync(const LockSession&) override { }
    QCoro::Task<> syncPending() override;

private:
    ShellCallLog& m_log;
};

// A local store whose opening, wiping and owner record are written to the log.
class RecordingStoreContainer final : public PersistenceContainer
{
public:
    explicit RecordingStoreContainer(ShellCallLog& log)
        : m_log(log)
    { }
    QCoro::Task<void> save() override { co_return; }
    QCoro::Task<void> destroy() override;
    QCoro::Task<std::optional<AppMetadata>> fetchAppMetadata() override;
    QCoro::Task<AppMetadata> saveAppMetadata(Account owner) override;
    std::optional<StoreWriteProblem> writeProblem() const override { return m_writeProblem; }
    void setWriteProblemListener(std::function<void()> listener) override
    {
        m_writeProblemListener = std::move(listener);
    }
    // Stands for a disk that fills up or a folder that turns read-only (or recovers).
    void setWriteProblem(std::optional<StoreWriteProblem> problem)
    {
        m_writeProblem = problem;
        if (m_writeProblemListener)
            m_writeProblemListener();
    }

    bool failDestroy = false;
    // While set, wiping waits until it opens.
    ShellGate* destroyGate = nullptr;

private:
    ShellCallLog& m_log;
    std::optional<AppMetadata> m_metadata;
    std::optional<StoreWriteProblem> m_writeProblem;
    std::function<void()> m_writeProblemListener;
};

class RecordingStoreFactory final : public PersistenceContainerFactory
{
public:
    explicit RecordingStoreFactory(ShellCallLog& log)
        : m_log(log)
    { }
    std::shared_ptr<PersistenceContainer> makeContainer() override;
    // Recorded as "store.openEmpty".
    std::shared_ptr<PersistenceContainer> makeEmptyContainer() override;

    bool failNext = false;
    bool failDestroyInNext = false;
    std::vector<std::shared_ptr<RecordingStoreContainer>> made;

private:
    ShellCallLog& m_log;
};

} // namespace tarnwick::fakes
