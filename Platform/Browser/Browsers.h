#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwick::platform {

// A browser the program can reach through the browser bridge, named by its desktop-entry id.
struct BrowserInfo
{
    enum class Family
    {
        chromium,
        firefox
    };
    // Where the browser looks for per-user native-messaging host manifests.
    enum class ManifestBase
    {
        configHome,
        home
    };

    QString id; // desktop-entry id without ".desktop", e.g. "google-chrome"
    QString name; // for messages
    Family family = Family::chromium;
    QStringList executables; // file names of the browser's main process
    ManifestBase manifestBase = ManifestBase::configHome;
    QString profileFolder; // below the base; manifests go only where this exists
    QString manifestFolder; // below the base

    bool operator==(const BrowserInfo&) const = default;
};

// The supported browsers, in the order they are polled.
const QList<BrowserInfo>& supportedBrowsers();
const BrowserInfo* findBrowser(const QString& id);
// The browser whose main process runs this executable file, or nullptr.
const BrowserInfo* browserForExecutable(const QString& executablePath);
// Whether a window of this WM_CLASS class and title is a browser's private window. Only browsers
// that mark such windows are recognised: Firefox names them in the title; Chromium's look like any
// other window.
bool isPrivateBrowserWindow(const QString& wmClass, const QString& title);

} // namespace tarnwick::platform
