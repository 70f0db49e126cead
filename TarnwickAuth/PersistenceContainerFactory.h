#pragma once

#include <memory>

#include "TarnwickAuth/PersistenceContainer.h"

namespace tarnwick {

class PersistenceContainerFactory
{
public:
    virtual ~PersistenceContainerFactory() = default;

    // Opens the store and returns it loaded and ready; throws when it cannot. Shared: a store
    // operation in progress keeps its container while a newer one replaces it.
    virtual std::shared_ptr<PersistenceContainer> makeContainer() = 0;
};

} // namespace tarnwick
