/*
 * Keeps pending records in memory and copies the whole list to a JSON file after each change.
 * Every public operation on the records calls load() first, which reads the file once and
 * guarantees that m_entries is set. The ones that change the list then call persist(). An uploader
 * can peek at records, send them and remove them by id, so records stay queued until they are
 * removed, drained, cleared or pushed out by the capacity. Without a file path the queue works in
 * memory only.
 */
#include "TarnwickAnalytics/AnalyticsEventQueue.h"

#include "TarnwickAnalytics/AnalyticsLog.h"
#include "TarnwickCore/AppIdentity.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace tarnwick {

QString analyticsQueuePath(const QString& applicationDataFolder)
{
    return QDir(applicationDataFolder).filePath(QStringLiteral("Analytics/pending-events.json"));
}

std::optional<QString> defaultApplicationDataFolder(const QString& bundleIdentifier)
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return std::nullopt;
    return QDir(base).filePath(bundleIdentifier.isEmpty() ? appIdentifier() : bundleIdentifier);
}

// A negative capacity becomes 0, which makes append() drop the record it has just added.
AnalyticsEventQueue::AnalyticsEventQueue(std::optional<QString> filePath, int capacity)
    : m_filePath(std::move(filePath))
    , m_capacity(std::max(capacity, 0))
{ }

void AnalyticsEventQueue::load()
{
    if (m_entries)
        return;
    // Set before anything can fail, so each early return below leaves a loaded, empty queue and
    // the file is not read again.
    m_entries.emplace();
    if (!m_filePath)
        return;
    QFile file(*m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto keepAside = [this] {
        // The next write replaces the file; keep the unreadable one for inspection instead of losing it.
        const QString aside = *m_filePath + QStringLiteral(".unreadable");
        // QFile::copy does not overwrite, so an earlier copy has to go first. Only the latest
        // unreadable file is kept.
        QFile::remove(aside);
        QFile::copy(*m_filePath, aside);
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCWarning(lcAnalytics) << "analytics queue file is not a JSON array; starting empty";
        file.close();
        keepAside();
        return;
    }
    // Records collect in a local list and reach m_entries only when all have parsed. One bad
    // record therefore rejects the whole file, never leaving a partly loaded queue.
    QList<Entry> loaded;
    try {
        for (const QJsonValue& element : document.array()) {
            if (!element.isObject()) {
                qCWarning(lcAnalytics) << "analytics queue file holds a non-object; starting empty";
                keepAside();
                return;
            }
            Entry entry { AnalyticsEventRecord::fromJson(element.toObject()), {} };
            // Cached as this code encodes it, so later rewrites can join the stored bytes
            // directly.
            entry.json = entry.record.toJson();
            loaded.append(std::move(entry));
        }
    } catch (const AppError& e) {
        qCWarning(lcAnalytics) << "analytics queue file has an unreadable record; starting empty:"
                               << e.description();
        keepAside();
        return;
    }
    *m_entries = std::move(loaded);
}

// Requires load() to have run, since it dereferences m_entries. On failure the in-memory list
// stays as it is, and the next change tries to write everything again.
void AnalyticsEventQueue::persist()
{
    if (!m_filePath)
        return;
    const QFileInfo info(*m_filePath);
    if (!makePrivateFolder(info.absolutePath()))
        return;
    QByteArray out("[");
    for (qsizetype i = 0; i < m_entries->size(); ++i) {
        if (i > 0)
            out.append(',');
        out.append(m_entries->at(i).json);
    }
    out.append(']');
    QSaveFile file(*m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Set on the temporary file before commit() moves it into place, so the contents do not appear
    // under the final name with wider permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(out);
    if (!file.commit())
        qCWarning(lcAnalytics) << "analytics queue file could not be written";
}

int AnalyticsEventQueue::append(const AnalyticsEventRecord& record)
{
    load();
    m_entries->append(Entry { record, record.toJson() });
    // Drops the oldest records first. With a capacity of 3 and 4 entries, one is removed from the
    // front. Loading does not trim, so an oversized file shrinks at the next append.
    if (m_entries->size() > m_capacity)
        m_entries->remove(0, m_entries->size() - m_capacity);
    persist();
    return int(m_entries->size());
}

QList<AnalyticsEventRecord> AnalyticsEventQueue::peek(int limit)
{
    load();
    QList<AnalyticsEventRecord> result;
    // A limit of zero or less gives an empty list.
    for (qsizetype i = 0; i < m_entries->size() && i < limit; ++i)
        result.append(m_entries->at(i).record);
    return result;
}

int AnalyticsEventQueue::count()
{
    load();
    return int(m_entries->size());
}

// Matches by id and not by position, so records appended after a peek() survive. Ids not in the
// queue are ignored.
void AnalyticsEventQueue::remove(const QSet<QUuid>& eventIds)
{
    load();
    m_entries->removeIf([&](const Entry& entry) { return eventIds.contains(entry.record.eventId); });
    persist();
}

// Empties the queue completely: records the predicate refuses are discarded as well, not kept. The
// predicate runs before the list is cleared, once for each record in order.
QList<AnalyticsEventRecord> AnalyticsEventQueue::drain(
    const std::function<bool(const AnalyticsEventRecord&)>& predicate)
{
    load();
    QList<AnalyticsEventRecord> result;
    for (const Entry& entry : std::as_const(*m_entries)) {
        if (predicate(entry.record))
            result.append(entry.record);
    }
    m_entries->clear();
    persist();
    return result;
}

void AnalyticsEventQueue::clear()
{
    load();
    m_entries->clear();
    // Writes an empty array; the file itself is not deleted.
    persist();
}

} // namespace tarnwick
