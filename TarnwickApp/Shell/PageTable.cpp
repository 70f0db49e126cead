/*
 * Holds the registered pages in one flat list and answers lookups by searching it from the front.
 * Sidebar queries filter and sort that list on each call, while the name and header queries share
 * one lookup and fall back when the page is not registered.
 */
#include "TarnwickApp/Shell/PageTable.h"

#include <algorithm>

namespace tarnwick {

void PageTable::add(PageEntry entry)
{
    for (PageEntry& existing : m_entries) {
        if (existing.page == entry.page) {
            // Replacing in place keeps the page's first position, which settles ties in the
            // sidebar.
            existing = std::move(entry);
            return;
        }
    }
    m_entries.push_back(std::move(entry));
}

// The pointer reaches into the vector, so a later add can invalidate it.
const PageEntry* PageTable::find(const AppPage& page) const
{
    for (const PageEntry& entry : m_entries) {
        if (entry.page == page)
            return &entry;
    }
    return nullptr;
}

std::vector<AppPage> PageTable::sidebarPages(SidebarGroup group) const
{
    std::vector<const PageEntry*> listed;
    for (const PageEntry& entry : m_entries) {
        if (entry.built && entry.sidebar && entry.sidebar->group == group)
            listed.push_back(&entry);
    }
    // Stable, so pages A, B, C with orders 1, 0, 1 come out as B, A, C.
    std::stable_sort(listed.begin(), listed.end(),
        [](const PageEntry* a, const PageEntry* b) { return a->sidebar->order < b->sidebar->order; });
    std::vector<AppPage> pages;
    for (const PageEntry* entry : listed)
        pages.push_back(entry->page);
    return pages;
}

std::optional<AppPage> PageTable::firstSidebarPage() const
{
    for (SidebarGroup group : allSidebarGroups()) {
        const std::vector<AppPage> listed = sidebarPages(group);
        if (!listed.empty())
            return listed.front();
    }
    return std::nullopt;
}

QString PageTable::analyticsName(const AppPage& page) const
{
    const PageEntry* entry = find(page);
    return entry ? entry->analyticsName : page.id();
}

PageHeaderData PageTable::header(const AppPage& page, SettingsSection section) const
{
    const PageEntry* entry = find(page);
    if (!entry) {
        const LocalizedText none { "Mac", "", "" };
        return { none, none, {} };
    }
    if (page == AppPage::settings)
        return { entry->title, title(section), entry->icon };
    return { entry->title, entry->subtitle, entry->icon };
}

} // namespace tarnwick
