#include "TarnwickApp/Composition/DependencyContainer.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tarnwick {

namespace {

[[noreturn]] void stopProgram(const char* what, const std::type_index& type)
{
    // The assembly is wrong; nothing sensible can run. Said on stderr because logging may not be
    // set up yet, and the name helps whoever changed the assembly.
    std::fprintf(stderr, "tarnwick: dependency container: %s: %s\n", what, type.name());
    std::abort();
}

} // namespace

DependencyContainer::~DependencyContainer()
{
    while (!m_owned.empty()) {
        // Each instance's destructor may still use what it was built with, so the most recently built
        // goes first and its collaborators are still alive.
        auto owner = std::move(m_owned.back().second);
        m_instances.erase(m_owned.back().first);
        m_owned.pop_back();
        owner.reset();
    }
}

void DependencyContainer::addRegistration(std::type_index type, Factory factory)
{
    if (m_instances.count(type) != 0)
        stopProgram("registration replaced after the instance was built", type);
    m_registrations.insert_or_assign(type, std::move(factory));
}

void* DependencyContainer::resolveRaw(std::type_index type)
{
    if (const auto found = m_instances.find(type); found != m_instances.end())
        return found->second;
    const auto registration = m_registrations.find(type);
    if (registration == m_registrations.end())
        stopProgram("no registration", type);
    if (std::find(m_building.begin(), m_building.end(), type) != m_building.end())
        stopProgram("cycle while building", type);

    m_building.push_back(type);
    // Copied: the factory may register further types, which can rehash the table.
    const Factory factory = registration->second;
    Holder holder = factory(*this);
    m_building.pop_back();
    if (holder.pointer == nullptr)
        stopProgram("factory returned nothing", type);
    m_instances.emplace(type, holder.pointer);
    m_owned.emplace_back(type, std::move(holder.owner));
    return holder.pointer;
}

} // namespace tarnwick
