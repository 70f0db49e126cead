#pragma once

#include "TarnwickAuth/PersistenceContainer.h"
#include "TarnwickInfrastructure/Store/StoreContext.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick {

// The application's local store, opened by StoreContainerFactory. Main thread only.
class StoreContainer final : public PersistenceContainer
{
public:
    explicit StoreContainer(std::unique_ptr<StoreContext> viewContext);
    ~StoreContainer() override;

    // The context every local repository works in.
    StoreContext& viewContext() { return *m_viewContext; }

    QCoro::Task<void> save() override;
    QCoro::Task<void> destroy() override;
    QCoro::Task<std::optional<AppMetadata>> fetchAppMetadata() override;
    // Replaces the owner record: the store keeps exactly one.
    QCoro::Task<AppMetadata> saveAppMetadata(Account owner) override;
    std::optional<StoreWriteProblem> writeProblem() const override { return m_viewContext->writeProblem(); }
    void setWriteProblemListener(std::function<void()> listener) override
    {
        m_viewContext->setWriteProblemListener(std::move(listener));
    }

    // Saves, then writes a self-contained copy of the store (no write-ahead log) to `destination`,
    // replacing what is there. The live store stays loaded.
    QCoro::Task<void> exportStore(QString destination);

    // The store file, absent for a store kept in memory or after destroy().
    std::optional<QString> storeFilePath() const;

private:
    std::unique_ptr<StoreContext> m_viewContext;
};

} // namespace tarnwick
