/*
 * Creates, copies, swaps and deletes SQLite store files together with their companions, and
 * narrows their rights to the owner. No state is kept between calls: a path arrives as a QString,
 * goes through nativePath before a system call, and a failure becomes a FileSystemError that names
 * only the file. stagingPath and replace work as a pair, the first giving a name to write under
 * and the second moving the finished file into place. Tightening rights through restrictToOwner is
 * best effort, so a file whose rights can't be changed doesn't stop the calling operation.
 */
#include "TarnwickInfrastructure/Store/StoreFiles.h"

#include "TarnwickInfrastructure/InfrastructureLog.h"
#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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
    static const QStringList suffixes { QStringLiteral("-wal"), QStringLiteral("-shm"),
        QStringLiteral("-journal") };
    return suffixes;
}

void makePrivateFolder(const QString& folder)
{
    const std::filesystem::path native = nativePath(folder);
    std::error_code error;
    // Missing parents get ordinary rights under the umask; only the last folder is made 0700. A
    // failure here stays in `error` and skips the mkdir below.
    if (native.has_parent_path())
        std::filesystem::create_directories(native.parent_path(), error);
    // Made with no rights for the group and others, so the folder is never open to them, not even
    // for a moment; a folder that is already there is no error.
    if (!error && ::mkdir(native.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        error = std::error_code(errno, std::generic_category());
    // EEXIST is accepted above even when a plain file has the name, so the type is checked as well
    // and a non-folder is reported as ENOTDIR.
    if (error || !QFileInfo(folder).isDir())
        throw FileSystemError(QStringLiteral("Couldn't create the folder"), fileName(folder),
            reasonText(error), error ? error.value() : ENOTDIR);

    struct stat info
    {
    };
    // The store's folder holds personal data (the owner's address): this user only.
    if (::lstat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 07777) != S_IRWXU
        && ::chmod(native.c_str(), S_IRWXU) != 0) {
        qCWarning(lcInfrastructure) << "The store's folder could not be made private:"
                                    << reasonText(std::error_code(errno, std::generic_category()));
    }
    // Hidden files are listed too because stagingPath names begin with a dot. Subfolders are not
    // entered.
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks))
        restrictToOwner(dir.filePath(name));
}

bool createPrivateFile(const QString& path)
{
    // O_EXCL makes the check and the creation one step, so of two callers racing for the name only
    // one gets true.
    const int fd = ::open(
        nativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        // The umask cannot take the owner's own rights away from a file this code made.
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
        return true;
    }
    if (const int failure = errno; failure != EEXIST)
        throw FileSystemError(QStringLiteral("Couldn't create"), fileName(path),
            reasonText(std::error_code(failure, std::generic_category())), failure);
    restrictToOwner(path);
    return false;
}

void restrictToOwner(const QString& path)
{
    const std::string native = nativePath(path).string();
    struct stat info
    {
    };
    // chmod follows symbolic links, so lstat is used to stop at the link before its target's
    // rights could be changed.
    if (::lstat(native.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) == 0)
        return;
    // Only the owner's bits are kept: 0644 becomes 0600 and 0755 becomes 0700.
    if (::chmod(native.c_str(), info.st_mode & S_IRWXU) != 0) {
        qCWarning(lcInfrastructure).noquote()
            << "A store file could not be made private:" << fileName(path) << "-"
            << reasonText(std::error_code(errno, std::generic_category()));
    }
}

void remove(const QString& storePath)
{
    QStringList paths { storePath };
    for (const QString& suffix : companionSuffixes())
        paths << storePath + suffix;
    for (const QString& path : paths) {
        // A folder in a store file's place is not ours to delete.
        if (QFileInfo(path).isDir())
            throw FileSystemError(QStringLiteral("A folder stands in the place of"), fileName(path));
        std::error_code error;
        // A missing file makes this return false without setting `error`, which is how absent
        // companions pass.
        std::filesystem::remove(nativePath(path), error);
        if (error)
            throw FileSystemError(
                QStringLiteral("Couldn't remove"), fileName(path), reasonText(error), error.value());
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

// Builds a name and creates nothing. It stays in the store's own folder because a rename can't
// cross file systems: "a.sqlite" gives ".a.sqlite.staging-" and 32 hex digits.
QString stagingPath(const QString& storePath)
{
    const QFileInfo info(storePath);
    return info.dir().filePath(
        u'.' + info.fileName() + QStringLiteral(".staging-") + QUuid::createUuid().toString(QUuid::Id128));
}

void copy(const QString& storePath, const QString& destination)
{
    // "-shm" is left out because SQLite can rebuild that index from the write-ahead log.
    const QStringList suffixes { QString(), QStringLiteral("-wal"), QStringLiteral("-journal") };
    for (const QString& suffix : suffixes) {
        const QString from = storePath + suffix;
        // An absent companion is normal and skipped, while an absent store file goes on to
        // copy_file and throws.
        if (!suffix.isEmpty() && !QFileInfo::exists(from))
            continue;
        std::error_code error;
        std::filesystem::copy_file(nativePath(from), nativePath(destination + suffix),
            std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            throw FileSystemError(
                QStringLiteral("Couldn't copy"), fileName(from), reasonText(error), error.value());
        restrictToOwner(destination + suffix);
    }
}

void replace(const QString& source, const QString& target)
{
    for (const QString& suffix : companionSuffixes()) {
        std::error_code error;
        std::filesystem::remove(nativePath(target + suffix), error);
        if (error)
            throw FileSystemError(
                QStringLiteral("Couldn't remove"), fileName(target + suffix), reasonText(error));
    }
    std::error_code error;
    // The rename swaps the file in one step, so another process opening `target` finds either the
    // old file or the new one. Both paths must be on the same file system.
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
