#pragma once

#include "Platform/InstalledApps/ApplicationIcons.h"
#include "TarnwickApp/AppGroups/InstalledApps.h"

#include <QStringList>

namespace tarnwick {

// Installed applications from the desktop entries of the XDG application folders. The folders are
// read off the main thread; icons are looked up once per id for the life of this object.
class DesktopInstalledApps final : public InstalledApps
{
public:
    // Without folders: the XDG application folders of the environment, earliest (winning) first.
    explicit DesktopInstalledApps(std::optional<QStringList> folders = std::nullopt);

    const QStringList& folders() const { return m_folders; }

    QCoro::Task<QList<GroupApp>> scan() override;
    // A desktop entry file: nothing when it is not a local file, cannot be read, is not an application
    // the user may launch, or is this program.
    std::optional<GroupApp> appFromBundle(const QUrl& url) override;
    QIcon icon(const QString& bundleID) override;

private:
    QStringList m_folders;
    platform::ApplicationIcons m_icons;
};

// The name of an installed application in the current language, from its desktop entry in the XDG
// application folders; nothing without an entry.
std::optional<QString> desktopApplicationName(const QString& bundleID);

} // namespace tarnwick
