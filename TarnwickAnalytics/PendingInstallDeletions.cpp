/*
 * Keeps a list of install ids in memory and mirrors it to a JSON array on disk. The file is read
 * at first use, since each public method calls load() before touching the list. add() and remove()
 * write the whole list again, but just when it has changed. Without a path the same calls work on
 * memory alone.
 */
#include "TarnwickAnalytics/PendingInstallDeletions.h"

#include "TarnwickAnalytics/AnalyticsLog.h"
#include "TarnwickCore/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

namespace tarnwick {

QString pendingInstallDeletionsPath(const QString& applicationDataFolder)
{
    return QDir(applicationDataFolder).filePath(QStringLiteral("Analytics/pending-install-deletions.json"));
}

PendingInstallDeletions::PendingInstallDeletions(std::optional<QString> filePath)
    : m_filePath(std::move(filePath))
{ }

void PendingInstallDeletions::load()
{
    // An engaged m_ids marks the list as loaded, so the file is read at most once per object.
    if (m_ids)
        return;
    // Engaged before the early returns, so callers may dereference m_ids even if there is no file
    // or it cannot be parsed.
    m_ids.emplace();
    if (!m_filePath)
        return;
    QFile file(*m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray()) {
        qCWarning(lcAnalytics) << "pending install deletions file is unreadable; ignoring it";
        return;
    }
    for (const QJsonValue& value : document.array()) {
        // Skips non-strings, empty ids and repeats: ["a", "", 3, "a"] loads as just "a".
        if (value.isString() && !value.toString().isEmpty() && !m_ids->contains(value.toString()))
            m_ids->append(value.toString());
    }
}

void PendingInstallDeletions::persist()
{
    if (!m_filePath)
        return;
    // The folder must exist before QSaveFile can create its temporary file in it.
    if (!makePrivateFolder(QFileInfo(*m_filePath).absolutePath()))
        return;
    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failed write
    // leaves the previous list in place.
    QSaveFile file(*m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(QJsonArray::fromStringList(*m_ids)).toJson(QJsonDocument::Compact));
    if (!file.commit())
        qCWarning(lcAnalytics) << "pending install deletions could not be written";
}

QStringList PendingInstallDeletions::ids()
{
    load();
    return *m_ids;
}

void PendingInstallDeletions::add(const QString& installId)
{
    load();
    // Keeps ids unique and non-empty, the same rule load() applies, and avoids a needless write.
    if (installId.isEmpty() || m_ids->contains(installId))
        return;
    m_ids->append(installId);
    persist();
}

void PendingInstallDeletions::remove(const QString& installId)
{
    load();
    if (m_ids->removeAll(installId) > 0)
        persist();
}

} // namespace tarnwick
