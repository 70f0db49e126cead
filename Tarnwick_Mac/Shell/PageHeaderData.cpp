/*
 * Builds a page's header, putting the section's title in place of the subtitle on the settings
 * page; other pages ignore the section.
 */
#include "Tarnwick_Mac/Shell/PageHeaderData.h"

namespace tarnwick {

// The using-declarations are needed because the members of the same names would hide the free
// functions.
PageHeaderData PageHeaderData::forPage(AppPage page, SettingsSection section)
{
    using tarnwick::icon;
    using tarnwick::subtitle;
    using tarnwick::title;
    if (page == AppPage::settings)
        return { title(page), title(section), icon(page) };
    return { title(page), subtitle(page), icon(page) };
}

} // namespace tarnwick
