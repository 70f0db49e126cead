#pragma once

#include "TarnwickCore/Localization.h"
#include "Tarnwick_Mac/Shell/AppPage.h"
#include "Tarnwick_Mac/Shell/SettingsSection.h"
#include "Tarnwick_Mac/Shell/ShellImage.h"

namespace tarnwick {

// What a page's header shows.
struct PageHeaderData
{
    LocalizedText title;
    LocalizedText subtitle;
    ShellImage icon;

    // The page's own title, subtitle and icon; the settings page shows the open section's title as its
    // subtitle.
    static PageHeaderData forPage(AppPage page, SettingsSection section);

    bool operator==(const PageHeaderData&) const = default;
};

} // namespace tarnwick
