/*
 * Scripts the startup, account and store steps so that a test can check their order: a step that
 * logs does so before it waits or fails. The factory gives each container the same log and keeps
 * it in `made`, so the test reaches the very object the program was handed.
 */
#include "TarnwickApp/testing/FakeShellSeams.h"

#include <QCoroSignal>

namespace tarnwick::fakes {

void FakeInitiallyLoadedService::reset()
{
    m_log.calls.append(m_name + QStringLiteral(".reset"));
    loaded = false;
}

QCoro::Task<> FakeInitiallyLoadedService::loadInitial()
{
    if (loaded)
        co_return;
    m_log.calls.append(m_name + QStringLiteral(".loadInitial"));
    if (ShellGate* held = gate) {
        // The first load to get here uses up the gate; a second one started meanwhile finds none
        // and runs on.
        gate = nullptr;
        co_await qCoro(held, &ShellGate::opened);
    }
    // A failed load leaves `loaded` false, so it can be tried again: with `failures` at 2, two
    // loads throw and the third succeeds.
    if (failures > 0) {
        --failures;
        throw NamedFailure(m_name.toStdString());
    }
    loaded = true;
}

QCoro::Task<> FakeAccountState::waitForInitialAuthState()
{
    m_log.calls.append(QStringLiteral("auth.waitForInitialState"));
    if (holdInitialState)
        co_await qCoro(this, &FakeAccountState::initialStateResolved);
}

QCoro::Task<> FakeAccountState::restoreSession()
{
    m_log.calls.append(QStringLiteral("auth.restoreSession"));
    if (restoreFailures > 0) {
        --restoreFailures;
        throw NamedFailure("suspended");
    }
    co_return;
}

QCoro::Task<> RecordingHistorySync::syncPending()
{
    m_log.calls.append(QStringLiteral("history.syncPending"));
    co_return;
}

QCoro::Task<void> RecordingStoreContainer::destroy()
{
    m_log.calls.append(QStringLiteral("store.destroy"));
    if (destroyGate)
        co_await qCoro(destroyGate, &ShellGate::opened);
    // Read after the gate opens, so the outcome can still be chosen during the wait.
    if (failDestroy)
        throw NamedFailure("destroy");
    co_return;
}

QCoro::Task<std::optional<AppMetadata>> RecordingStoreContainer::fetchAppMetadata()
{
    co_return std::optional<AppMetadata>(m_metadata);
}

QCoro::Task<AppMetadata> RecordingStoreContainer::saveAppMetadata(Account owner)
{
    m_log.calls.append(QStringLiteral("store.owner ") + owner.username);
    m_metadata = AppMetadata { owner };
    co_return AppMetadata(*m_metadata);
}

std::shared_ptr<PersistenceContainer> RecordingStoreFactory::makeContainer()
{
    m_log.calls.append(QStringLiteral("store.open"));
    if (failNext)
        throw NamedFailure("store");
    auto container = std::make_shared<RecordingStoreContainer>(m_log);
    container->failDestroy = failDestroyInNext;
    made.push_back(container);
    return container;
}

std::shared_ptr<PersistenceContainer> RecordingStoreFactory::makeEmptyContainer()
{
    m_log.calls.append(QStringLiteral("store.openEmpty"));
    // Looks at neither failure flag, so it succeeds even while makeContainer is set to throw.
    auto container = std::make_shared<RecordingStoreContainer>(m_log);
    made.push_back(container);
    return container;
}

} // namespace tarnwick::fakes
