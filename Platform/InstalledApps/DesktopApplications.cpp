#include "Platform/InstalledApps/DesktopApplications.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "Platform/InstalledApps/DesktopEntry.h"
#include "Platform/PlatformLog.h"

namespace tarnwick::platform {

namespace {

const QString kSuffix = QStringLiteral(".desktop");
// Desktop entries are a few kilobytes; a file far larger is not one.
constexpr qint64 kMaxEntryBytes = 1024 * 1024;

struct EntryFile
{
    QString id;
    QString path;
};

QString idFromRelativePath(QString relative)
{
    if (relative.endsWith(kSuffix))
        relative.chop(kSuffix.size());
    relative.replace(u'/', u'-');
    return relative;
}

// The entry files below a folder in a fixed order; of two files with one id (a-b.desktop and
// a/b.desktop) the one nearer the folder comes first.
QList<EntryFile> entryFiles(const QString& folder)
{
    QList<std::pair<QString, QString>> found; // relative path, path
    const QDir dir(folder);
    QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.append({dir.relativeFilePath(path), path});
    }
    std::sort(found.begin(), found.end());
    QList<EntryFile> files;
    files.reserve(found.size());
    for (const auto& [relative, path] : std::as_const(found))
        files.append({idFromRelativePath(relative), path});
    return files;
}

std::optional<DesktopApplication> applicationOf(const DesktopEntry& entry, const QString& id, const QString& path,
                                                const DesktopApplicationScan& scan)
{
    if (id.isEmpty() || id == scan.excludedId)
        return std::nullopt;
    if (entry.string(QStringLiteral("Type")) != QLatin1String("Application"))
        return std::nullopt;
    bool malformed = false;
    if (entry.boolean(QStringLiteral("Hidden"), &malformed).value_or(false)
        || entry.boolean(QStringLiteral("NoDisplay"), &malformed).value_or(false) || malformed)
        return std::nullopt;
    const QString name = entry.localeString(QStringLiteral("Name"), scan.localeName).value_or(QString());
    if (name.trimmed().isEmpty())
        return std::nullopt;
    return DesktopApplication {id, name, entry.string(QStringLiteral("Icon")).value_or(QString()), path};
}

} // namespace

QStringList applicationFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QStringList folders {home + QStringLiteral("/applications")};
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        const QString folder = QDir::cleanPath(dir) + QStringLiteral("/applications");
        // Relative entries are invalid by the rules; a folder named twice is searched once.
        if (QDir::isAbsolutePath(dir) && !folders.contains(folder))
            folders << folder;
    }
    return folders;
}

QString desktopFileId(const QString& filePath, const QStringList& folders)
{
    const QString path = QDir::cleanPath(QFileInfo(filePath).absoluteFilePath());
    for (const QString& folder : folders) {
        const QString prefix = QDir::cleanPath(folder) + u'/';
        if (path.startsWith(prefix))
            return idFromRelativePath(path.mid(prefix.size()));
    }
    return idFromRelativePath(QFileInfo(path).fileName());
}

QList<DesktopApplication> scanDesktopApplications(const DesktopApplicationScan& scan)
{
    QSet<QString> decided;
    QList<DesktopApplication> applications;
    for (const QString& folder : scan.folders) {
        for (const EntryFile& file : entryFiles(folder)) {
            if (decided.contains(file.id))
                continue;
            const auto entry = readDesktopEntry(file.path);
            if (!entry)
                continue;
            decided.insert(file.id);
            if (auto application = applicationOf(*entry, file.id, file.path, scan))
                applications.append(std::move(*application));
        }
    }

    QCollator collator(scan.localeName.isEmpty() ? QLocale() : QLocale(scan.localeName));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(applications.begin(), applications.end(),
                     [&collator](const DesktopApplication& a, const DesktopApplication& b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    return applications;
}

std::optional<DesktopEntry> readDesktopEntry(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcPlatform) << "desktop entry skipped, unreadable:" << path;
        return std::nullopt;
    }
    if (file.size() > kMaxEntryBytes) {
        qCDebug(lcPlatform) << "desktop entry skipped, too large:" << path;
        return std::nullopt;
    }
    QString problem;
    auto entry = DesktopEntry::parse(file.readAll(), &problem);
    if (!entry)
        qCDebug(lcPlatform) << "desktop entry skipped," << problem << "in" << path;
    return entry;
}

std::optional<DesktopApplication> readDesktopApplication(const QString& filePath, const DesktopApplicationScan& scan)
{
    const auto entry = readDesktopEntry(filePath);
    if (!entry)
        return std::nullopt;
    return applicationOf(*entry, desktopFileId(filePath, scan.folders), filePath, scan);
}

QString findDesktopEntryFile(const QString& id, const QStringList& folders)
{
    // An id never holds a '/', and one that does must not lead out of the folders.
    if (id.isEmpty() || id.contains(u'/'))
        return {};
    for (const QString& folder : folders) {
        // Most ids name a file directly in the folder, which comes first among the files of that id.
        const QString direct = QDir(folder).filePath(id + kSuffix);
        if (QFileInfo(direct).isFile() && readDesktopEntry(direct))
            return direct;
        for (const EntryFile& file : entryFiles(folder)) {
            if (file.id == id && file.path != direct && readDesktopEntry(file.path))
                return file.path;
        }
    }
    return {};
}

} // namespace tarnwick::platform
