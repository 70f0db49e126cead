#pragma once

#include "TarnwickAuth/PersistenceContainer.h"

#include <memory>

namespace tarnwick {

class PersistenceContainerFactory
{
public:
    virtual ~PersistenceContainerFactory() = default;

    // Opens the store and returns it loaded and ready; throws when it cannot. Shared: a store
    // operation in progress keeps its container while a newer one replaces it.
    virtual std::shared_ptr<PersistenceContainer> makeContainer() = 0;
    // A fresh, empty store kept in memory, for when the store cannot be opened again after a wipe:
    // the program goes on with a usable store, and the next launch tries the real one again.
    virtual std::shared_ptr<PersistenceContainer> makeEmptyContainer() = 0;
};

} // namespace tarnwick
