/*
 * Builds the ids of calendar items and their hash. The prefixes keep the three kinds apart in one
 * list, even if their own ids were equal.
 */
#include "TarnwickApp/Calendar/CalendarItem.h"

#include "TarnwickCore/Uuid.h"

#include <QHashFunctions>

namespace tarnwick {

QString CalendarItem::scheduleItemId(const QUuid& scheduleId, const QDateTime& occurrenceStart)
{
    // The start is part of the id because one schedule has many occurrences. Milliseconds are
    // dropped: 5999 becomes 5.
    return QStringLiteral("schedule:") + uuidString(scheduleId) + QLatin1Char(':')
        + QString::number(occurrenceStart.toMSecsSinceEpoch() / 1000);
}

QString CalendarItem::sessionItemId(const QUuid& sessionId)
{
    return QStringLiteral("session:") + uuidString(sessionId);
}

QString CalendarItem::eventItemId(const QString& eventId)
{
    return QStringLiteral("event:") + eventId;
}

// Equal items must hash alike, so only compared fields go in. An absent title and an empty one
// share a hash; equality still tells them apart.
size_t qHash(const CalendarItem& item, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, item.id);
    seed = combine(seed, int(item.kind));
    seed = combine(seed, item.start);
    seed = combine(seed, item.end);
    seed = combine(seed, item.title.value_or(QString()));
    seed = combine(seed, int(item.status));
    seed = combine(seed, item.scheduleId.value_or(QUuid()));
    seed = combine(seed, item.isStrict);
    seed = combine(seed, item.calendarName.value_or(QString()));
    seed = combine(seed, item.lockedFrom.value_or(QDateTime()));
    seed = combine(seed, item.lockedUntil.value_or(QDateTime()));
    seed = combine(seed, item.lane);
    seed = combine(seed, item.lanes);
    return seed;
}

} // namespace tarnwick
