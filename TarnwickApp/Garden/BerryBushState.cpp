/*
 * Stores the berry game's state as one JSON document and answers questions about picked berries
 * and visitors. Reading goes key by key and collects a description of what it had to drop, so a
 * damaged part costs that part and not the whole state. The queries work from the picked list and
 * the visitors map and cache nothing, so their answers follow any change to those two. moveIn() is
 * the one member here that changes an existing state, and it relies on isDue() to refuse a repeat.
 */
#include "TarnwickApp/Garden/BerryBushState.h"

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace tarnwick {

namespace {

const QString bushStateModel = QStringLiteral("BerryBushState");

bool present(const QJsonValue& value)
{
    return !value.isUndefined() && !value.isNull();
}

// Lets the readers report without checking whether the caller asked for a list.
void note(QStringList* unreadable, const QString& what)
{
    if (unreadable)
        unreadable->append(what);
}

// Returns the berries that parse, in stored order. An absent or null key gives an empty list
// without a report, while a value of another type gives an empty list with one.
QList<Berry> readBerries(const QJsonObject& object, const QString& key, QStringList* unreadable)
{
    const QJsonValue value = object.value(key);
    if (!present(value))
        return {};
    if (!value.isArray()) {
        note(unreadable, QStringLiteral("%1: not a list").arg(key));
        return {};
    }
    QList<Berry> berries;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        try {
            // Parsed one at a time, so a bad entry at index 2 of "ripe" is reported as "ripe[2]:
            // …" and the loop goes on. The index is the place in the stored array, which can
            // differ from the place in the result once an entry has been skipped.
            berries.append(Berry::fromJson(array.at(i)));
        } catch (const NewAppDetailedError& error) {
            // The readable berries stay; the caller keeps the document so the lost one can be recovered.
            note(unreadable, QStringLiteral("%1[%2]: %3").arg(key, QString::number(i), error.details()));
        }
    }
    return berries;
}

} // namespace

// startedAt is written just when set; the seed and the four collections are written even when 0 or
// empty.
QByteArray BerryBushState::toJson() const
{
    QJsonObject object;
    if (startedAt)
        object.insert(QStringLiteral("startedAt"), berrySecondsSinceReferenceDate(*startedAt));
    object.insert(QStringLiteral("seed"), seed);
    QJsonArray ripeArray;
    for (const Berry& berry : ripe)
        ripeArray.append(berry.toJson());
    object.insert(QStringLiteral("ripe"), ripeArray);
    QJsonArray pickedArray;
    for (const Berry& berry : picked)
        pickedArray.append(berry.toJson());
    object.insert(QStringLiteral("picked"), pickedArray);
    QJsonObject grownObject;
    for (auto it = grown.cbegin(); it != grown.cend(); ++it)
        grownObject.insert(it.key(), QJsonArray::fromStringList(it.value()));
    object.insert(QStringLiteral("grown"), grownObject);
    QJsonObject visitorObject;
    for (auto it = visitors.cbegin(); it != visitors.cend(); ++it)
        visitorObject.insert(it.key(), berrySecondsSinceReferenceDate(it.value()));
    object.insert(QStringLiteral("visitors"), visitorObject);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

BerryBushState BerryBushState::fromJson(const QByteArray& document, QStringList* unreadable)
{
    const QJsonObject object = parseJsonObject(document, bushStateModel);
    BerryBushState state;

    const QJsonValue started = object.value(QStringLiteral("startedAt"));
    if (present(started)) {
        // A value that is not a number and a number outside the supported years both end as an
        // empty optional, so the one check below reports either.
        state.startedAt
            = started.isDouble() ? berryDateFromReferenceSeconds(started.toDouble()) : std::nullopt;
        if (!state.startedAt)
            note(unreadable, QStringLiteral("startedAt: %1").arg(jsonText(started)));
    }

    const QJsonValue seed = object.value(QStringLiteral("seed"));
    if (present(seed)) {
        const double number = seed.toDouble();
        if (seed.isDouble() && std::trunc(number) == number && number >= std::numeric_limits<int>::min()
            && number <= std::numeric_limits<int>::max())
            state.seed = int(number);
        else
            note(unreadable, QStringLiteral("seed: %1").arg(jsonText(seed)));
    }

    state.ripe = readBerries(object, QStringLiteral("ripe"), unreadable);
    state.picked = readBerries(object, QStringLiteral("picked"), unreadable);

    const QJsonValue grown = object.value(QStringLiteral("grown"));
    if (present(grown)) {
        if (!grown.isObject()) {
            note(unreadable, QStringLiteral("grown: not an object"));
        } else {
            const QJsonObject grownObject = grown.toObject();
            for (auto it = grownObject.constBegin(); it != grownObject.constEnd(); ++it) {
                QStringList texts;
                bool readable = it.value().isArray();
                // toArray() is empty for a value that is not an array, so the loop is skipped and
                // readable stays false. One item that is not a string drops the whole entry under
                // its key; an empty array is kept as an empty list.
                for (const QJsonValue& item : it.value().toArray()) {
                    readable = readable && item.isString();
                    texts.append(item.toString());
                }
                if (readable)
                    state.grown.insert(it.key(), texts);
                else
                    note(unreadable, QStringLiteral("grown.%1").arg(it.key()));
            }
        }
    }

    const QJsonValue visitors = object.value(QStringLiteral("visitors"));
    if (present(visitors)) {
        if (!visitors.isObject()) {
            note(unreadable, QStringLiteral("visitors: not an object"));
        } else {
            const QJsonObject visitorObject = visitors.toObject();
            for (auto it = visitorObject.constBegin(); it != visitorObject.constEnd(); ++it) {
                // The key is not checked against the known visitors, so an entry with an
                // unfamiliar name is kept and written out again by toJson().
                const std::optional<QDateTime> date = it.value().isDouble()
                    ? berryDateFromReferenceSeconds(it.value().toDouble())
                    : std::nullopt;
                if (date)
                    state.visitors.insert(it.key(), *date);
                else
                    note(unreadable, QStringLiteral("visitors.%1: %2").arg(it.key(), jsonText(it.value())));
            }
        }
    }
    return state;
}

// Groups the picked berries by month, keeping picking order inside a jar. With picks in May and
// June and now in July of the same year, the result is May, June and an empty July, with July
// flagged as current.
QList<BerryJar> BerryBushState::jars(const QDateTime& now, const UserCalendar& calendar) const
{
    QMap<QString, QList<Berry>> groups; // sorted by key, which is date order
    for (const Berry& berry : picked)
        groups[BerryJar::monthKeyOf(berry, calendar)].append(berry);
    const QString current = BerryJar::monthKey(now, calendar);
    // Guarantees a jar for the current month, even when nothing has been picked at all.
    if (!groups.contains(current))
        groups.insert(current, {});
    QList<BerryJar> result;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        result.append(BerryJar { it.key(), it.value(), it.key() == current });
    return result;
}

// The same calendar must serve both keys, or a berry picked near midnight at a month's end could
// be compared under two different day boundaries.
QList<Berry> BerryBushState::pickedInMonth(const QDateTime& date, const UserCalendar& calendar) const
{
    const QString month = BerryJar::monthKey(date, calendar);
    QList<Berry> result;
    for (const Berry& berry : picked) {
        if (BerryJar::monthKeyOf(berry, calendar) == month)
            result.append(berry);
    }
    return result;
}

QMap<BerryKind, qint64> BerryBushState::pickedCountsByKind(qint64* unknown) const
{
    QMap<BerryKind, qint64> counts;
    for (const Berry& berry : picked) {
        // Looks the text up strictly, unlike Berry::kind(), which would count an unknown text as a
        // blueberry. The unknown total is added to and not cleared first, so the caller sets its
        // starting value.
        if (const std::optional<BerryKind> kind = berryKindFromString(berry.kindRaw))
            counts[*kind] += berry.count;
        else if (unknown)
            *unknown += berry.count;
    }
    return counts;
}

std::optional<QDateTime> BerryBushState::movedInAt(BerryVisitor visitor) const
{
    const auto it = visitors.constFind(toString(visitor));
    if (it == visitors.cend())
        return std::nullopt;
    return it.value();
}

bool BerryBushState::isDue(BerryVisitor visitor, qint64 grams) const
{
    // Reaching the threshold exactly is enough, and a visitor already recorded is not due at any
    // weight.
    return !hasMovedIn(visitor) && grams >= berryvisitor::threshold(visitor);
}

bool BerryBushState::moveIn(BerryVisitor visitor, const QDateTime& date)
{
    // The weight is summed again from the picked list here. A second call for the same visitor
    // returns false and leaves the first date in place.
    if (!isDue(visitor, pickedGrams()))
        return false;
    visitors.insert(toString(visitor), date);
    return true;
}

// Takes the first visitor in list order that has not moved in, even if the picked grams already
// reach its threshold. Nothing is returned once all have moved in.
std::optional<NextVisitor> BerryBushState::nextVisitor() const
{
    for (BerryVisitor visitor : allBerryVisitors()) {
        if (hasMovedIn(visitor))
            continue;
        const int threshold = berryvisitor::threshold(visitor);
        int from = 0;
        const QList<BerryVisitor>& all = allBerryVisitors();
        // Walks back from the end to the first lower threshold, skipping equal ones. If the
        // thresholds were 100, 300 and 300, the third visitor would start from 100 and not 300,
        // and the first would keep 0.
        for (auto it = all.crbegin(); it != all.crend(); ++it) {
            if (berryvisitor::threshold(*it) < threshold) {
                from = berryvisitor::threshold(*it);
                break;
            }
        }
        return NextVisitor { visitor, pickedGrams(), from };
    }
    return std::nullopt;
}

// The order is that of allBerryVisitors(), not of the move-in dates.
QList<BerryVisitor> BerryBushState::residentVisitors() const
{
    QList<BerryVisitor> residents;
    for (BerryVisitor visitor : allBerryVisitors()) {
        if (hasMovedIn(visitor))
            residents.append(visitor);
    }
    return residents;
}

} // namespace tarnwick
