/*
 * Stores focus schedules as rows and reads them back, with the weekday set held as JSON text in
 * one column. A save runs through toEntity and encodeWeekdays into an upsert; a read runs through
 * the row reporter, after which fetchAll fills in absent creation times from the clock. Both save
 * and remove finish with the base class's save, so each call is its own completed change.
 */
#include "TarnwickApp/Schedules/ScheduleStoreRepository.h"

#include "TarnwickAnalytics/AnalyticsHub.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/Uuid.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

const QString kModelName = QStringLiteral("ScheduleModel");

// The JSON number as a 64-bit integer, when it is one; the range is checked before converting.
std::optional<qint64> integerOf(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // 2^63 itself does not fit; every double below it in magnitude that is whole does.
    constexpr double limit = 9223372036854775808.0;
    // NaN and infinity are refused first, because converting a double outside the target's range
    // to an integer is undefined in C++. -2^63 is let through since it fits. A value of 2.5
    // truncates to 2, differs from itself and is refused; 2.0 passes as 2.
    if (!std::isfinite(number) || number >= limit || number < -limit || std::trunc(number) != number)
        return std::nullopt;
    return qint64(number);
}

} // namespace

SessionSchedule DomainConversion<ScheduleStoreEntity>::toDomain(const ScheduleStoreEntity& row)
{
    if (!row.id)
        throw PersistenceError::missingEntityProperty(kModelName, QStringLiteral("id"));
    if (!row.groupId)
        throw PersistenceError::missingEntityProperty(kModelName, QStringLiteral("groupId"));

    SessionSchedule schedule;
    schedule.id = *row.id;
    schedule.groupId = *row.groupId;
    schedule.weekdays = ScheduleStoreRepository::decodeWeekdays(row.weekdaysJSON);
    schedule.startMinute = row.startMinute;
    schedule.durationMinutes = row.durationMinutes;
    schedule.isActive = row.isActive;
    schedule.createdAt = row.createdAt.value_or(QDateTime());
    schedule.lastStartedOccurrence = row.lastStartedOccurrence;
    return schedule;
}

// The clock is kept by reference, so it must outlive the repository.
ScheduleStoreRepository::ScheduleStoreRepository(
    PersistenceService& persistenceService, AnalyticsHub& analytics, const Clock& clock)
    : StoreRepository(persistenceService)
    , m_clock(clock)
    , m_unreadableRows(analytics)
{ }

ScheduleStoreRepository::~ScheduleStoreRepository() = default;

QString ScheduleStoreRepository::encodeWeekdays(const QSet<qint64>& weekdays)
{
    // A QSet has no fixed order, so sorting is what makes equal sets give equal text. An empty set
    // becomes "[]", which decodes to an empty set again.
    QList<qint64> sorted(weekdays.begin(), weekdays.end());
    std::sort(sorted.begin(), sorted.end());
    QJsonArray array;
    for (const qint64 day : std::as_const(sorted))
        array.append(day);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

QSet<qint64> ScheduleStoreRepository::decodeWeekdays(const std::optional<QString>& text)
{
    if (!text)
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return {};
    QSet<qint64> days;
    for (const QJsonValue& value : document.array()) {
        const std::optional<qint64> day = integerOf(value);
        // One unusable element voids the whole set: "[2,4.5,6]" gives no days, not 2 and 6. Whole
        // numbers outside 1 to 7 do pass, so users of the set must cope with them.
        if (!day)
            return {};
        days.insert(*day);
    }
    return days;
}

std::optional<ScheduleStoreEntity> ScheduleStoreRepository::fetchEntity(const QUuid& id)
{
    return context().fetchById<ScheduleStoreEntity>(id);
}

QList<SessionSchedule> ScheduleStoreRepository::fetchAll()
{
    FetchRequest request;
    request.sortBy = QStringLiteral("createdAt");
    const auto schedules = m_unreadableRows.fetch<ScheduleStoreEntity>(context(), request);
    // Read once, so all schedules repaired in the same call get the same time. The repair comes
    // after the sorted fetch and does not move a schedule within the list.
    const QDateTime now = m_clock.now();
    QList<SessionSchedule> result;
    result.reserve(qsizetype(schedules.size()));
    for (SessionSchedule schedule : schedules) {
        // Repaired on reading only; written back with the schedule's next save.
        if (!schedule.createdAt.isValid())
            schedule.createdAt = now;
        result.append(std::move(schedule));
    }
    return result;
}

ScheduleStoreEntity ScheduleStoreRepository::toEntity(const SessionSchedule& schedule)
{
    ScheduleStoreEntity row;
    row.id = schedule.id;
    row.groupId = schedule.groupId;
    row.weekdaysJSON = encodeWeekdays(schedule.weekdays);
    // Stored schedules are valid or were read from the store, so both fit in 32 bits.
    row.startMinute = qint32(schedule.startMinute);
    row.durationMinutes = qint32(schedule.durationMinutes);
    row.isActive = schedule.isActive;
    if (schedule.createdAt.isValid())
        row.createdAt = schedule.createdAt;
    row.lastStartedOccurrence = schedule.lastStartedOccurrence;
    return row;
}

void ScheduleStoreRepository::save(const SessionSchedule& schedule)
{
    // Every attribute is rewritten, so the row mirrors the schedule last saved.
    context().upsert(toEntity(schedule));
    // The qualification is needed: the save declared in this class hides the base's overload
    // without parameters.
    StoreRepository::save();
}

void ScheduleStoreRepository::remove(const QUuid& id)
{
    // Looked up first, so an unknown id throws before anything is deleted or saved.
    if (!fetchEntity(id))
        throw PersistenceError::recordNotFound(
            QStringLiteral("ScheduleEntityCD"), uuidString(id), QStringLiteral("id"));
    context().deleteById<ScheduleStoreEntity>(id);
    StoreRepository::save();
}

} // namespace tarnwick
