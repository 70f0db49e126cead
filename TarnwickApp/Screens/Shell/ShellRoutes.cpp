#include "TarnwickApp/Screens/Shell/ShellRoutes.h"

#include "TarnwickApp/Screens/Shell/ScreenRoutes.h"

namespace tarnwick {

void registerShellRoutes(ScreenRoutes& routes)
{
    constexpr auto design = ShellImage::Source::designIcon;
    // The settings page has no subtitle of its own: its header names the open section.
    routes.addPage({ AppPage::settings, { "Mac", "page.settings.title", "Settings" },
        { "Mac", "page.settings.title", "Settings" }, { design, QStringLiteral("Settings") },
        QStringLiteral("settings"), std::nullopt });
}

} // namespace tarnwick
