/*
 * Builds the sorted list of applications to show from desktop-entry files, and reads single ones
 * by path or id. Both the scan and the single lookups pass an entry through applicationOf(), so
 * they accept and refuse by the same rules. The scan takes the folders in order, and the first
 * file that can be read for an id decides it, even when that file leads to no application.
 */
#include "Platform/InstalledApps/DesktopApplications.h"

#include <QCollator>
#include <QLocale>
#include <QSet>
#include <algorithm>

namespace tarnwick::platform {

namespace {

std::optional<DesktopApplication> applicationOf(
    const DesktopEntry& entry, const QString& id, const QString& path, const DesktopApplicationScan& scan)
{
    if (id.isEmpty() || id == scan.excludedId)
        return std::nullopt;
    if (entry.string(QStringLiteral("Type")) != QLatin1String("Application"))
        return std::nullopt;
    bool malformed = false;
    // The flag is tested last because the two calls before it may set it.
    if (entry.boolean(QStringLiteral("Hidden"), &malformed).value_or(false)
        || entry.boolean(QStringLiteral("NoDisplay"), &malformed).value_or(false) || malformed)
        return std::nullopt;
    const QString name = entry.localeString(QStringLiteral("Name"), scan.localeName).value_or(QString());
    // A name of blanks alone is refused; any other keeps its outer blanks.
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return DesktopApplication { id, name, entry.string(QStringLiteral("Icon")).value_or(QString()), path };
}

} // namespace

QList<DesktopApplication> scanDesktopApplications(const DesktopApplicationScan& scan)
{
    QSet<QString> decided;
    QList<DesktopApplication> applications;
    for (const QString& folder : scan.folders) {
        for (const DesktopEntryFile& file : desktopEntryFiles(folder)) {
            if (decided.contains(file.id))
                continue;
            const auto entry = readDesktopEntry(file.path);
            // A file that cannot be read does not claim its id, so a later folder can still supply
            // it.
            if (!entry)
                continue;
            // The id is claimed before the entry is judged: a Hidden entry in the first folder
            // thus suppresses a visible one with the same id in the second.
            decided.insert(file.id);
            if (auto application = applicationOf(*entry, file.id, file.path, scan))
                applications.append(std::move(*application));
        }
    }

    QCollator collator(scan.localeName.isEmpty() ? QLocale() : QLocale(scan.localeName));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that compare equal, such as "Files" and "files", keep the order in which the folders
    // gave them.
    std::stable_sort(applications.begin(), applications.end(),
        [&collator](const DesktopApplication& a, const DesktopApplication& b) {
            return collator.compare(a.name, b.name) < 0;
        });
    return applications;
}

std::optional<DesktopApplication> readDesktopApplication(
    const QString& filePath, const DesktopApplicationScan& scan)
{
    const auto entry = readDesktopEntry(filePath);
    if (!entry)
        return std::nullopt;
    return applicationOf(*entry, desktopFileId(filePath, scan.folders), filePath, scan);
}

std::optional<DesktopApplication> findDesktopApplication(
    const QString& id, const DesktopApplicationScan& scan)
{
    const QString path = findDesktopEntryFile(id, scan.folders);
    if (path.isEmpty())
        return std::nullopt;
    return readDesktopApplication(path, scan);
}

} // namespace tarnwick::platform
