/*
 * Keeps one fixed table of browsers and looks entries up in it by id or by the file name of a
 * running executable. Both lookups scan from the top, return the first match, and hand out a
 * pointer into that shared table, so callers must not delete it and must check for nullptr. The
 * private-window test stands apart and works on the window's class and title alone.
 */
#include "Platform/Browser/Browsers.h"

#include <QFileInfo>

namespace tarnwick::platform {

const QList<BrowserInfo>& supportedBrowsers()
{
    using F = BrowserInfo::Family;
    using B = BrowserInfo::ManifestBase;
    // Built once, on the first call, and const from then on, so references and pointers into it
    // stay good until the program exits. The values are positional and must follow the field order
    // of BrowserInfo. The last two entries share their base and both folders, so they lead to the
    // same manifest file.
    static const QList<BrowserInfo> browsers {
        { QStringLiteral("google-chrome"), QStringLiteral("Google Chrome"), F::chromium,
            { QStringLiteral("chrome") }, B::configHome, QStringLiteral("google-chrome"),
            QStringLiteral("google-chrome/NativeMessagingHosts") },
        { QStringLiteral("brave-browser"), QStringLiteral("Brave"), F::chromium, { QStringLiteral("brave") },
            B::configHome, QStringLiteral("BraveSoftware/Brave-Browser"),
            QStringLiteral("BraveSoftware/Brave-Browser/NativeMessagingHosts") },
        { QStringLiteral("microsoft-edge"), QStringLiteral("Microsoft Edge"), F::chromium,
            { QStringLiteral("msedge") }, B::configHome, QStringLiteral("microsoft-edge"),
            QStringLiteral("microsoft-edge/NativeMessagingHosts") },
        { QStringLiteral("vivaldi-stable"), QStringLiteral("Vivaldi"), F::chromium,
            { QStringLiteral("vivaldi-bin"), QStringLiteral("vivaldi") }, B::configHome,
            QStringLiteral("vivaldi"), QStringLiteral("vivaldi/NativeMessagingHosts") },
        { QStringLiteral("opera"), QStringLiteral("Opera"), F::chromium, { QStringLiteral("opera") },
            B::configHome, QStringLiteral("opera"), QStringLiteral("opera/NativeMessagingHosts") },
        { QStringLiteral("chromium"), QStringLiteral("Chromium"), F::chromium,
            { QStringLiteral("chromium"), QStringLiteral("chromium-browser") }, B::configHome,
            QStringLiteral("chromium"), QStringLiteral("chromium/NativeMessagingHosts") },
        { QStringLiteral("firefox"), QStringLiteral("Firefox"), F::firefox,
            { QStringLiteral("firefox"), QStringLiteral("firefox-bin") }, B::home, QStringLiteral(".mozilla"),
            QStringLiteral(".mozilla/native-messaging-hosts") },
        { QStringLiteral("firefox-esr"), QStringLiteral("Firefox ESR"), F::firefox,
            { QStringLiteral("firefox-esr") }, B::home, QStringLiteral(".mozilla"),
            QStringLiteral(".mozilla/native-messaging-hosts") },
    };
    return browsers;
}

const BrowserInfo* findBrowser(const QString& id)
{
    for (const auto& browser : supportedBrowsers()) {
        // Ids are compared whole and with case: "firefox" does not find "firefox-esr", and an id
        // still ending in ".desktop" finds nothing.
        if (browser.id == id)
            return &browser;
    }
    return nullptr;
}

const BrowserInfo* browserForExecutable(const QString& executablePath)
{
    // Only the last path component counts, so "/opt/any/msedge" is looked up as "msedge". The path
    // is not resolved, so a symbolic link is judged by its own name.
    const QString fileName = QFileInfo(executablePath).fileName();
    for (const auto& browser : supportedBrowsers()) {
        if (browser.executables.contains(fileName))
            return &browser;
    }
    return nullptr;
}

bool isPrivateBrowserWindow(const QString& wmClass, const QString& title)
{
    // "<page> — Mozilla Firefox Private Browsing", or the bare suffix on an empty page.
    return wmClass.startsWith(QLatin1String("firefox"), Qt::CaseInsensitive)
        && title.endsWith(QLatin1String("Private Browsing"));
}

} // namespace tarnwick::platform
