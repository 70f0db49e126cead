/*
 * Keeps app groups in a public list that a test can fill or inspect directly. Saving matches by
 * id, so it adds no second group with an id already stored.
 */
#pragma once

#include "TarnwickApp/AppGroups/AppGroupRepository.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"

#include <QList>
#include <algorithm>
#include <exception>

namespace tarnwick::fakes {

// App groups in memory.
class FakeAppGroupRepository final : public AppGroupRepository
{
public:
    QList<AppGroup> fetchAll() override
    {
        if (fetchFailure)
            std::rethrow_exception(fetchFailure);
        return groups;
    }
    void save(const AppGroup& group) override
    {
        for (AppGroup& stored : groups) {
            if (stored.id == group.id) {
                // Replaced in place, so an edited group keeps its position in what fetchAll()
                // returns; a new one goes to the end.
                stored = group;
                return;
            }
        }
        groups.append(group);
    }
    void remove(const QUuid& id) override
    {
        // removeIf returns how many groups it removed; 0 means the id was unknown, which is an
        // error, not a no-op.
        if (groups.removeIf([&](const AppGroup& group) { return group.id == id; }) == 0)
            throw PersistenceError::recordNotFound(
                QStringLiteral("AppGroupEntityCD"), uuidString(id), QStringLiteral("id"));
    }
    bool contains(const QUuid& id) override
    {
        return std::any_of(
            groups.begin(), groups.end(), [&](const AppGroup& group) { return group.id == id; });
    }

    QList<AppGroup> groups;
    std::exception_ptr fetchFailure; // thrown by fetchAll while set
};

} // namespace tarnwick::fakes
