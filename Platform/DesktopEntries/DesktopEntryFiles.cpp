/*
 * Maps desktop-file ids to entry files on disk and back. The application folders come from the XDG
 * environment variables, earliest first, and callers pass that list to the lookups. A lookup tries
 * the file the id names directly, then the folder's sorted recursive listing, and parses a
 * candidate strictly before accepting it. Nothing is cached, so each call reads the environment or
 * the disk again.
 */
#include "Platform/DesktopEntries/DesktopEntryFiles.h"

#include "Platform/PlatformLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace tarnwick::platform {

namespace {

const QString kSuffix = QStringLiteral(".desktop");
// Desktop entries are a few kilobytes; a file far larger is not one.
constexpr qint64 maxEntryBytes = 1024 * 1024;

// Only one trailing suffix is cut before the separators are replaced: "vendor/viewer.desktop"
// becomes "vendor-viewer".
QString idFromRelativePath(QString relative)
{
    if (relative.endsWith(kSuffix))
        relative.chop(kSuffix.size());
    relative.replace(u'/', u'-');
    return relative;
}

} // namespace

QStringList applicationFolders()
{
    QString home = qEnvironmentVariable("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset, so the result never depends on the working
    // directory.
    if (home.isEmpty() || !QDir::isAbsolutePath(home))
        home = QDir::homePath() + QStringLiteral("/.local/share");
    QStringList folders { home + QStringLiteral("/applications") };
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& dir : dirs.split(u':', Qt::SkipEmptyParts)) {
        // Cleaning first lets "/usr/share" and "/usr/share/" give the same string, which the
        // duplicate test below relies on.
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
        // The closing slash keeps a sibling such as "/usr/share/applications-old" from matching
        // "/usr/share/applications".
        const QString prefix = QDir::cleanPath(folder) + u'/';
        if (path.startsWith(prefix))
            return idFromRelativePath(path.mid(prefix.size()));
    }
    return idFromRelativePath(QFileInfo(path).fileName());
}

QList<DesktopEntryFile> desktopEntryFiles(const QString& folder)
{
    QList<std::pair<QString, QString>> found; // relative path, path
    const QDir dir(folder);
    QDirIterator it(folder, { QStringLiteral("*.desktop") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.append({ dir.relativeFilePath(path), path });
    }
    // Directory iteration has no fixed order. Sorting by relative path puts "a-b.desktop" before
    // "a/b.desktop", since '-' sorts below '/'.
    std::sort(found.begin(), found.end());
    QList<DesktopEntryFile> files;
    files.reserve(found.size());
    for (const auto& [relative, path] : std::as_const(found))
        files.append({ idFromRelativePath(relative), path });
    return files;
}

std::optional<DesktopEntry> readDesktopEntry(const QString& path, DesktopEntry::Reading reading)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcPlatform) << "desktop entry skipped, unreadable:" << path;
        return std::nullopt;
    }
    // Checked before readAll() so that an oversized file is not loaded into memory; exactly
    // 1048576 bytes still passes.
    if (file.size() > maxEntryBytes) {
        qCDebug(lcPlatform) << "desktop entry skipped, too large:" << path;
        return std::nullopt;
    }
    if (reading == DesktopEntry::Reading::tolerant)
        return DesktopEntry::parseTolerant(file.readAll());
    QString problem;
    auto entry = DesktopEntry::parse(file.readAll(), &problem);
    if (!entry)
        qCDebug(lcPlatform) << "desktop entry skipped," << problem << "in" << path;
    return entry;
}

QString findDesktopEntryFile(const QString& id, const QStringList& folders)
{
    // An id never holds a '/', and one that does must not lead out of the folders.
    if (id.isEmpty() || id.contains(u'/'))
        return {};
    for (const QString& folder : folders) {
        // Most ids name a file directly in the folder, which comes first among the files of that id.
        const QString direct = QDir(folder).filePath(id + kSuffix);
        // A file that fails the strict parse does not decide the id, so the search goes on to
        // other files and later folders.
        if (QFileInfo(direct).isFile() && readDesktopEntry(direct))
            return direct;
        for (const DesktopEntryFile& file : desktopEntryFiles(folder)) {
            // The direct file has already been tried above and is not parsed a second time.
            if (file.id == id && file.path != direct && readDesktopEntry(file.path))
                return file.path;
        }
    }
    return {};
}

} // namespace tarnwick::platform
