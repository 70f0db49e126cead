/*
 * Writes the native-messaging host manifest for each supported browser that has a profile folder,
 * so that the browser can find and launch the bridge's host executable. Installing can be
 * repeated: a file that already holds the right bytes is left alone, and a failure for one browser
 * is reported without stopping the others. The paths come from the object's host executable,
 * config folder and home folder, which forCurrentUser fills in from the environment.
 */
#include "Platform/Browser/HostManifestInstaller.h"

#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/PlatformLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>

namespace tarnwick::platform {

QByteArray HostManifestInstaller::manifest(BrowserInfo::Family family) const
{
    QJsonObject object {
        { QStringLiteral("name"), QLatin1String(bridge::hostName) },
        { QStringLiteral("description"), QStringLiteral("Tarnwick browser bridge") },
        { QStringLiteral("path"), hostExecutable },
        { QStringLiteral("type"), QStringLiteral("stdio") },
    };
    // The two families name their permitted callers under different keys and in different forms: a
    // plain extension id here, a full origin with its trailing slash below.
    if (family == BrowserInfo::Family::firefox) {
        object.insert(
            QStringLiteral("allowed_extensions"), QJsonArray { QLatin1String(bridge::firefoxExtensionId) });
    } else {
        object.insert(QStringLiteral("allowed_origins"),
            QJsonArray {
                QStringLiteral("chrome-extension://%1/").arg(QLatin1String(bridge::chromiumExtensionId)) });
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString HostManifestInstaller::profilePath(const BrowserInfo& browser) const
{
    const QString base = browser.manifestBase == BrowserInfo::ManifestBase::home ? home : configHome;
    return base + QLatin1Char('/') + browser.profileFolder;
}

QString HostManifestInstaller::manifestPath(const BrowserInfo& browser) const
{
    const QString base = browser.manifestBase == BrowserInfo::ManifestBase::home ? home : configHome;
    return base + QLatin1Char('/') + browser.manifestFolder + QLatin1Char('/')
        + QLatin1String(bridge::hostName) + QStringLiteral(".json");
}

HostManifestInstaller::Report HostManifestInstaller::install() const
{
    Report report;
    QSet<QString> seen; // Firefox and Firefox ESR share one folder
    for (const auto& browser : supportedBrowsers()) {
        const QString path = manifestPath(browser);
        // The path is remembered only after the profile folder is found, so a browser that is not
        // set up gets no manifest and no new folders.
        if (seen.contains(path) || !QFileInfo(profilePath(browser)).isDir())
            continue;
        seen.insert(path);
        const QByteArray bytes = manifest(browser.family);
        QFile existing(path);
        // This works as a byte comparison because QJsonObject keeps its keys sorted, so the same
        // values give the same text on each run. A missing or unreadable file falls through to the
        // write.
        if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) {
            report.unchanged.append(path);
            continue;
        }
        existing.close();
        // QSaveFile writes to a temporary file and replaces the target only in commit, so a
        // browser never reads half a manifest and a failed write leaves the old one in place.
        QSaveFile file(path);
        // The order matters: the folder must exist before the file can be opened in it, and the
        // first failing step skips the rest.
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
            || file.write(bytes) != bytes.size() || !file.commit()) {
            qCWarning(lcPlatform) << "cannot install the browser bridge manifest" << path
                                  << file.errorString();
            report.failed.append(path + QStringLiteral(": ") + file.errorString());
            continue;
        }
        report.written.append(path);
    }
    return report;
}

HostManifestInstaller HostManifestInstaller::forCurrentUser()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value is ignored as if unset, as the XDG rules ask: "conf" gives ~/.config, while
    // "/data/conf" is used as it stands.
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + QStringLiteral("/.config");
    // The host executable is expected beside the running program, which makes its path in the
    // manifest absolute, as browsers on Linux require.
    return { QCoreApplication::applicationDirPath() + QLatin1Char('/')
            + QLatin1String(bridge::hostExecutableName),
        configHome, QDir::homePath() };
}

} // namespace tarnwick::platform
