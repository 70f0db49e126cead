/*
 * Keeps the one current store and moves the program from one store to the next. Every switch goes
 * through setContainer, which moves the write-problem listener to the new container and emits both
 * signals. The metadata calls need a loaded container and throw noContainerLoaded otherwise.
 * destroyStore chains the wipe, the reload and the saving of the new owner.
 */
#include "TarnwickAuth/PersistenceService.h"

#include "TarnwickCore/CoreErrors.h"

#include <QPointer>

namespace tarnwick {

PersistenceService::PersistenceService(PersistenceContainerFactory& containerFactory, QObject* parent)
    : QObject(parent)
    , m_containerFactory(containerFactory)
{ }

PersistenceService::~PersistenceService()
{
    // The container is shared and may outlive this service, so its listener is taken off here.
    if (m_container)
        m_container->setWriteProblemListener({});
}

std::optional<StoreWriteProblem> PersistenceService::writeProblem() const
{
    return m_container ? m_container->writeProblem() : std::nullopt;
}

void PersistenceService::setContainer(std::shared_ptr<PersistenceContainer> container)
{
    // Setting the same container again emits nothing; that includes null replacing null.
    if (m_container == container)
        return;
    // A container that is replaced may live on in a store operation; it no longer speaks for the
    // store.
    if (m_container)
        m_container->setWriteProblemListener({});
    m_container = std::move(container);
    if (m_container) {
        QPointer<PersistenceService> self(this);
        m_container->setWriteProblemListener([self] {
            if (self)
                Q_EMIT self->writeProblemChanged();
        });
    }
    Q_EMIT containerChanged();
    Q_EMIT writeProblemChanged();
}

void PersistenceService::loadContainerIfNeeded()
{
    if (m_container)
        return;
    setContainer(m_containerFactory.makeContainer());
}

QCoro::Task<std::optional<AppMetadata>> PersistenceService::fetchAppMetadata()
{
    const auto container = m_container;
    if (!container)
        throw PersistenceError::noContainerLoaded(QStringLiteral("Cannot fetch app metadata"));
    auto metadata = co_await container->fetchAppMetadata();
    co_return metadata;
}

QCoro::Task<void> PersistenceService::saveAppMetadata(Account account)
{
    const auto container = m_container;
    if (!container)
        throw PersistenceError::noContainerLoaded(QStringLiteral("Cannot create app metadata"));
    co_await container->saveAppMetadata(std::move(account));
}

QCoro::Task<void> PersistenceService::destroyStore(Account newOwner)
{
    const auto container = m_container;
    if (!container)
        throw PersistenceError::noContainerLoaded(QStringLiteral("Cannot destroy persistence store"));
    QPointer<PersistenceService> self(this);
    co_await container->destroy();
    // The service may be deleted while destroy() is awaited; no member may be touched then.
    if (!self)
        co_return;
    // Only the container that was destroyed is dropped; one loaded meanwhile stays.
    if (m_container == container)
        setContainer(nullptr);
    // co_await is not allowed inside a catch handler, so the failure is kept here and dealt with
    // after it.
    std::exception_ptr reloadFailure;
    try {
        loadContainerIfNeeded();
    } catch (...) {
        reloadFailure = std::current_exception();
    }
    if (reloadFailure) {
        // The old store is gone already: never leave the repositories without any store.
        try {
            // If this fails too, m_container stays null and the caller still gets the reload's
            // failure, not this one.
            setContainer(m_containerFactory.makeEmptyContainer());
        } catch (...) {
            std::rethrow_exception(reloadFailure);
        }
        try {
            co_await saveAppMetadata(newOwner);
        } catch (...) {
            // The reload's failure is the one worth reporting.
        }
        std::rethrow_exception(reloadFailure);
    }
    // Looks up m_container afresh, so the owner is written to the container held now, not to the
    // destroyed one.
    co_await saveAppMetadata(std::move(newOwner));
}

} // namespace tarnwick
