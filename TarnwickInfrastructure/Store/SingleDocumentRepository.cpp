/*
 * Saves a document that could not be read as a new JSON file, so its bytes survive when the row is
 * replaced. It picks a folder, finds a free name, then writes through QSaveFile; a failed step
 * throws through one helper, so later steps can rely on earlier ones.
 */
#include "TarnwickInfrastructure/Store/SingleDocumentRepository.h"

#include "TarnwickInfrastructure/Store/StoreConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tarnwick {

QString setAsideUnreadableDocument(const StoreContext& store, const Clock& clock, const QString& folder,
    const char* entityName, const QString& documentName, const QByteArray& document)
{
    const QString entity = QString::fromLatin1(entityName);
    const auto fail = [&entity, &documentName](const QString& why) {
        // The message names no path: paths hold the user's name.
        throw PersistenceError::saveFailed(std::make_exception_ptr(UnexpectedError(
            entity + QStringLiteral("SetAside"), entity, 0,
            QStringLiteral("The unreadable %1 document could not be kept aside: ").arg(documentName) + why)));
    };

    const QString storePath = store.filePath();
    QString asideFolder = folder;
    // An in-memory store has no folder of its own, so it needs an explicit one; otherwise the call
    // fails below.
    if (asideFolder.isEmpty() && storePath != StoreConnection::inMemoryPath() && !storePath.isEmpty())
        asideFolder = QFileInfo(storePath).absolutePath();
    if (asideFolder.isEmpty())
        fail(QStringLiteral("the store has no folder"));
    if (!QDir().mkpath(asideFolder))
        fail(QStringLiteral("its folder cannot be made"));

    const QString stamp = clock.now().toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString path;
    // The empty path forces a first pass. That try has no suffix, the second adds -2, the third
    // -3, so documents set aside within the same second get separate names.
    for (int attempt = 1; path.isEmpty() || QFileInfo::exists(path); ++attempt) {
        const QString suffix = attempt == 1 ? QString() : QStringLiteral("-") + QString::number(attempt);
        path = QDir(asideFolder)
                   .filePath(
                       entity + QStringLiteral("-unreadable-") + stamp + suffix + QStringLiteral(".json"));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("the file cannot be created (error %1)").arg(int(file.error())));
    // Set before the write, so the content goes in after access is narrowed to the owner.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write skips commit(), and QSaveFile then discards its temporary file.
    if (file.write(document) != document.size() || !file.commit())
        fail(QStringLiteral("the file cannot be written (error %1)").arg(int(file.error())));
    return path;
}

} // namespace tarnwick
