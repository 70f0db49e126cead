#pragma once

#include "Platform/Browser/Browsers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tarnwick::platform {

// Puts the bridge host's native-messaging manifest into each supported browser's per-user folder, so
// the browsers can start the host for the extension (whose id the manifest pins).
struct HostManifestInstaller
{
    QString hostExecutable; // absolute path of the host the browsers start
    QString configHome; // usually $XDG_CONFIG_HOME, else ~/.config
    QString home;

    struct Report
    {
        QStringList written; // manifest files created or rewritten
        QStringList unchanged; // already right
        QStringList failed; // could not be written (with the reason)
    };

    // Writes a browser's manifest when it is missing or differs, only for browsers this user has run
    // (their profile folder exists). Each file is replaced atomically.
    Report install() const;

    // The manifest's bytes for that browser family.
    QByteArray manifest(BrowserInfo::Family family) const;
    QString manifestPath(const BrowserInfo& browser) const;
    QString profilePath(const BrowserInfo& browser) const;

    // The installer for this user's folders and the host installed beside the running program.
    static HostManifestInstaller forCurrentUser();
};

} // namespace tarnwick::platform
