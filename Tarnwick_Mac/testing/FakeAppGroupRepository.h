/*
 * Stands in for the app-group store with a plain list, which tests can fill and read directly
 * through the public groups.
 */
#pragma once

#include <QList>
#include <algorithm>

#include "Tarnwick_Mac/AppGroups/AppGroupRepository.h"

namespace tarnwick::fakes {

// App groups in memory.
class FakeAppGroupRepository final : public AppGroupRepository
{
public:
    QList<AppGroup> fetchAll() override { return groups; }
    void save(const AppGroup& group) override
    {
        // Removing first replaces a stored group with the same id, but moves it to the end of the
        // list.
        groups.removeIf([&](const AppGroup& stored) { return stored.id == group.id; });
        groups.append(group);
    }
    void remove(const QUuid& id) override
    {
        groups.removeIf([&](const AppGroup& stored) { return stored.id == id; });
    }
    bool contains(const QUuid& id) override
    {
        return std::any_of(groups.cbegin(), groups.cend(), [&](const AppGroup& group) { return group.id == id; });
    }

    QList<AppGroup> groups;
};

} // namespace tarnwick::fakes
