#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"

#include <QList>
#include <QUuid>

namespace tarnwick {

// Where the app groups are kept. Every operation may throw the store's error. Main thread only.
class AppGroupRepository
{
public:
    virtual ~AppGroupRepository() = default;

    // Every group that can be read, in no particular order.
    virtual QList<AppGroup> fetchAll() = 0;
    // Inserts or updates by id.
    virtual void save(const AppGroup& group) = 0;
    // Throws PersistenceError::recordNotFound when no group has the id.
    virtual void remove(const QUuid& id) = 0;
    // Whether a row with the id is stored, readable or not.
    virtual bool contains(const QUuid& id) = 0;
};

} // namespace tarnwick
