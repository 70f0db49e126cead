#include "TarnwickInfrastructure/Store/StoreFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>
#include <system_error>

#include "TarnwickInfrastructure/Store/StoreErrors.h"

namespace tarnwick::storefiles {

namespace {

std::filesystem::path nativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString reasonText(const std::error_code& error)
{
    return QString::fromLocal8Bit(error.message());
}

} // namespace

const QStringList& companionSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

void makeFolder(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(nativePath(folder), error);
    if (error || !QFileInfo(folder).isDir())
        throw FileSystemError(QStringLiteral("Couldn't create the folder"), fileName(folder), reasonText(error));
}

void remove(const QString& storePath)
{
    QStringList paths{storePath};
    for (const QString& suffix : companionSuffixes())
        paths << storePath + suffix;
    for (const QString& path : paths) {
        // A folder in a store file's place is not ours to delete.
        if (QFileInfo(path).isDir())
            throw FileSystemError(QStringLiteral("A folder stands in the place of"), fileName(path));
        std::error_code error;
        std::filesystem::remove(nativePath(path), error);
        if (error)
            throw FileSystemError(QStringLiteral("Couldn't remove"), fileName(path), reasonText(error));
    }
}

void removeQuietly(const QString& storePath)
{
    try {
        remove(storePath);
    } catch (const FileSystemError&) {
        // Leftover staging files are harmless: their names are never reused.
    }
}

QString stagingPath(const QString& storePath)
{
    const QFileInfo info(storePath);
    return info.dir().filePath(u'.' + info.fileName() + QStringLiteral(".staging-")
                               + QUuid::createUuid().toString(QUuid::Id128));
}

void copy(const QString& storePath, const QString& destination)
{
    const QStringList suffixes{QString(), QStringLiteral("-wal"), QStringLiteral("-journal")};
    for (const QString& suffix : suffixes) {
        const QString from = storePath + suffix;
        if (!suffix.isEmpty() && !QFileInfo::exists(from))
            continue;
        std::error_code error;
        std::filesystem::copy_file(nativePath(from), nativePath(destination + suffix),
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            throw FileSystemError(QStringLiteral("Couldn't copy"), fileName(from), reasonText(error));
    }
}

void replace(const QString& source, const QString& target)
{
    for (const QString& suffix : companionSuffixes()) {
        std::error_code error;
        std::filesystem::remove(nativePath(target + suffix), error);
        if (error)
            throw FileSystemError(QStringLiteral("Couldn't remove"), fileName(target + suffix), reasonText(error));
    }
    std::error_code error;
    std::filesystem::rename(nativePath(source), nativePath(target), error);
    if (error)
        throw FileSystemError(QStringLiteral("Couldn't replace"), fileName(target), reasonText(error));
}

std::optional<QDateTime> modificationTime(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime time = info.lastModified();
    if (!time.isValid())
        return std::nullopt;
    return time.toUTC();
}

} // namespace tarnwick::storefiles
