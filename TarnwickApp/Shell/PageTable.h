#pragma once

#include "TarnwickApp/Shell/AppPage.h"
#include "TarnwickApp/Shell/PageHeaderData.h"
#include "TarnwickApp/Shell/SettingsSection.h"
#include "TarnwickApp/Shell/ShellImage.h"
#include "TarnwickApp/Shell/SidebarGroup.h"
#include "TarnwickCore/Localization.h"

#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// Where the sidebar lists a page: its group, and its place in the group (lower first).
struct SidebarPlace
{
    SidebarGroup group = SidebarGroup::main;
    int order = 0;
    bool operator==(const SidebarPlace&) const = default;
};

// What a page is, as its feature registers it.
struct PageEntry
{
    AppPage page;
    LocalizedText title;
    LocalizedText subtitle;
    ShellImage icon;
    // The snake_case screen name analytics hears ("time_limits"), which must never change.
    QString analyticsName;
    // None: the page is reached only from elsewhere.
    std::optional<SidebarPlace> sidebar;
    // Whether the page has a view; a page without one shows its title under its header.
    bool built = false;
    // Its content comes from the account server: without one, the page says so and is not made.
    bool needsAccountService = false;
};

// The pages the features registered. The sidebar, the page headers and analytics read it; a page that
// nobody registered is still navigable and reports its id.
class PageTable
{
public:
    // A second entry for the same page replaces the first.
    void add(PageEntry entry);

    const PageEntry* find(const AppPage& page) const;
    // The built pages the sidebar lists under `group`, in order (ties in registration order).
    std::vector<AppPage> sidebarPages(SidebarGroup group) const;
    // The sidebar's first built page; none while it lists none.
    std::optional<AppPage> firstSidebarPage() const;
    QString analyticsName(const AppPage& page) const;
    // The settings page shows the open section's title as its subtitle.
    PageHeaderData header(const AppPage& page, SettingsSection section) const;

private:
    std::vector<PageEntry> m_entries;
};

} // namespace tarnwick
