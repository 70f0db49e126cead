/*
 * Keeps the gallery's entries in the order they were added and finds them by a linear,
 * case-sensitive comparison of names.
 */
#include "GalleryRegistry.h"

namespace tarnwick {

bool GalleryRegistry::add(GalleryEntry entry)
{
    if (find(entry.name))
        return false;
    m_entries.push_back(std::move(entry));
    return true;
}

// The pointer goes into m_entries, so a later add() that grows the vector leaves it dangling.
const GalleryEntry* GalleryRegistry::find(const QString& name) const
{
    for (const GalleryEntry& entry : m_entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

} // namespace tarnwick
