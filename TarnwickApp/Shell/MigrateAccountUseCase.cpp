#include "TarnwickApp/Shell/MigrateAccountUseCase.h"

#include "TarnwickApp/Shell/Loadable.h"
#include "TarnwickApp/Shell/StoreOwnershipState.h"
#include "TarnwickAuth/PersistenceService.h"

#include <QPointer>

namespace tarnwick {

MigrateAccountUseCase::MigrateAccountUseCase(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_services(collaborators)
{ }

QCoro::Task<> MigrateAccountUseCase::execute(Account newAccount)
{
    QPointer<MigrateAccountUseCase> self(this);
    PersistenceService& persistence = m_services.persistenceService;
    // Held so that its address cannot be taken by the store that replaces it.
    const std::shared_ptr<PersistenceContainer> before = persistence.container();
    std::exception_ptr failure;
    try {
        co_await persistence.destroyStore(newAccount);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        if (failure)
            std::rethrow_exception(failure);
        co_return;
    }
    const std::shared_ptr<PersistenceContainer> after = persistence.container();
    // A failure before the wipe leaves the old store and everything read from it as it was.
    if (failure && after == before)
        std::rethrow_exception(failure);
    if (after)
        m_services.storeOwnership.storeWasReassigned(newAccount);
    m_services.appGroupService.load();
    m_services.sessionService.load();
    m_services.scheduleService.load();
    m_services.berryService.load();
    m_services.timeLimitService.load();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace tarnwick
