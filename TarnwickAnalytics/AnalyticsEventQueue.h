#pragma once

#include "TarnwickAnalytics/AnalyticsEventRecord.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

namespace tarnwick {

// The records waiting for upload, oldest first, bounded by a capacity and mirrored in one JSON file
// that is rewritten atomically on every change. Loaded lazily on first use; an unreadable file counts
// as empty. Used from one thread (the sink's); never reports an error.
class AnalyticsEventQueue
{
public:
    AnalyticsEventQueue(std::optional<QString> filePath, int capacity);
    virtual ~AnalyticsEventQueue() = default;

    virtual int append(const AnalyticsEventRecord& record);
    virtual QList<AnalyticsEventRecord> peek(int limit);
    virtual int count();
    virtual void remove(const QSet<QUuid>& eventIds);
    virtual QList<AnalyticsEventRecord> drain(
        const std::function<bool(const AnalyticsEventRecord&)>& predicate);
    virtual void clear();

    const std::optional<QString>& filePath() const { return m_filePath; }

private:
    struct Entry
    {
        AnalyticsEventRecord record;
        QByteArray json; // kept so a rewrite does not encode every record again
    };

    void load();
    void persist();

    std::optional<QString> m_filePath;
    int m_capacity;
    std::optional<QList<Entry>> m_entries;
};

// <applicationDataFolder>/Analytics/pending-events.json
QString analyticsQueuePath(const QString& applicationDataFolder);
// The user's data folder, then the bundle identifier (this program's own when empty); nothing when
// the desktop gives no data folder.
std::optional<QString> defaultApplicationDataFolder(const QString& bundleIdentifier = {});

} // namespace tarnwick
