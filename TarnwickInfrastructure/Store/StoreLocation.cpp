/*
 * Works out where the store file belongs and brings in a store left in a legacy folder. Both kinds
 * of folder sit under the same data folder, so paths are built from m_applicationSupport plus a
 * folder name. migrateLegacyStore gathers the legacy files that exist, picks one by date and hands
 * it to the factory, which does the import. It has to run before the factory creates its store,
 * since an existing store ends it at once.
 */
#include "TarnwickInfrastructure/Store/StoreLocation.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickInfrastructure/Store/StoreContainerFactory.h"
#include "TarnwickInfrastructure/Store/StoreFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace tarnwick {

namespace {

QString defaultBundleIdentifier()
{
    return appIdentifier();
}

// The later of the store file's and its write-ahead log's modification times.
std::optional<QDateTime> storeDate(const QString& storePath)
{
    std::optional<QDateTime> latest;
    const QStringList paths { storePath, storePath + QStringLiteral("-wal") };
    for (const QString& path : paths) {
        const auto time = storefiles::modificationTime(path);
        // In write-ahead mode recent commits may be only in the log: a store file from 10:00 with
        // a log from 12:00 counts as 12:00. An absent log is ignored.
        if (time && (!latest || *time > *latest))
            latest = time;
    }
    return latest;
}

} // namespace

StoreLocation::StoreLocation(QString applicationSupportFolder, QString bundleIdentifier)
    : m_applicationSupport(applicationSupportFolder.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            : std::move(applicationSupportFolder))
    , m_bundleIdentifier(bundleIdentifier.isEmpty() ? defaultBundleIdentifier() : std::move(bundleIdentifier))
{ }

QStringList StoreLocation::legacyFolderNames()
{
    return { QStringLiteral("Tarnwick"), QStringLiteral("Tarnwick Mac") };
}

QString StoreLocation::storeDirectory() const
{
    return QDir(m_applicationSupport).filePath(m_bundleIdentifier);
}

// Returns a plain file path, not a URL: "Tarnwick" gives the data folder, then
// "Tarnwick/tarnwick_mac_data.sqlite".
QString StoreLocation::storeURL(const QString& folderName) const
{
    return QDir(QDir(m_applicationSupport).filePath(folderName)).filePath(storeFileName());
}

void StoreLocation::migrateLegacyStore(StoreContainerFactory& factory, const ErrorReporter& reportError) const
{
    if (factory.storeExists())
        return;

    QStringList candidates;
    for (const QString& folder : legacyFolderNames()) {
        const QString path = storeURL(folder);
        if (QFileInfo(path).isFile())
            candidates << path;
    }
    if (candidates.isEmpty())
        return;

    // The list follows legacyFolderNames, so its first entry is the preferred folder. With a
    // single candidate no date is read.
    QString chosen = candidates.first();
    if (candidates.size() > 1) {
        // Unreadable dates count as the distant past; on a tie the earlier folder stays chosen.
        std::optional<QDateTime> chosenDate = storeDate(chosen);
        for (qsizetype i = 1; i < candidates.size(); ++i) {
            const auto date = storeDate(candidates.at(i));
            // Strictly later wins: dates of 5 May and 7 May choose the second, equal dates keep
            // the first, and a readable date beats an unreadable one.
            if (date && (!chosenDate || *chosenDate < *date)) {
                chosen = candidates.at(i);
                chosenDate = date;
            }
        }
    }

    try {
        factory.importStore(chosen);
    } catch (...) {
        // An empty reporter is allowed; the failure is then dropped.
        if (reportError)
            reportError(std::current_exception());
    }
}

void StoreLocation::migrateLegacyStore(StoreContainerFactory& factory, AnalyticsHub& analytics) const
{
    // Capturing by reference is enough because the reporter is called, if at all, before this call
    // returns.
    migrateLegacyStore(
        factory, [&analytics](std::exception_ptr error) { analytics.trackAnalyticsError(error); });
}

} // namespace tarnwick
