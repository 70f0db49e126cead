/*
 * Waits until the persistence service has destroyed the store, then has five services load again.
 * If that step throws, none of them is asked to.
 */
#include "Tarnwick_Mac/Shell/MigrateAccountUseCase.h"

#include <QPointer>

#include "TarnwickAuth/PersistenceService.h"
#include "Tarnwick_Mac/Shell/Loadable.h"

namespace tarnwick {

MigrateAccountUseCase::MigrateAccountUseCase(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_services(collaborators)
{
}

QCoro::Task<> MigrateAccountUseCase::execute(Account newAccount)
{
    // This object can be deleted while the coroutine is suspended; the pointer then turns null,
    // and the check keeps m_services from being read through a dead object.
    QPointer<MigrateAccountUseCase> self(this);
    co_await m_services.persistenceService.destroyStore(std::move(newAccount));
    if (!self)
        co_return;
    m_services.appGroupService.load();
    m_services.sessionService.load();
    m_services.scheduleService.load();
    m_services.berryService.load();
    m_services.timeLimitService.load();
}

} // namespace tarnwick
