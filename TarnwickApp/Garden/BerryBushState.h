#pragma once

#include "TarnwickApp/Garden/Berry.h"
#include "TarnwickApp/Garden/BerryJar.h"
#include "TarnwickApp/Garden/BerryStage.h"
#include "TarnwickApp/Garden/BerryVisitor.h"
#include "TarnwickApp/Sessions/UserCalendar.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwick {

// The next visitor to move in, the picked weight and the threshold of the visitor before it.
struct NextVisitor
{
    BerryVisitor visitor = BerryVisitor::bees;
    qint64 grams = 0;
    int from = 0;

    bool operator==(const NextVisitor&) const = default;
};

// The berry game's whole lasting state, stored as one JSON document.
struct BerryBushState
{
    std::optional<QDateTime> startedAt;
    int seed = 0; // 0: not seeded yet; 1…9999 once seeded
    QList<Berry> ripe;
    QList<Berry> picked; // picking order, oldest first
    QMap<QString, QStringList> grown; // reserved: carried, never filled
    QMap<QString, QDateTime> visitors; // visitor raw value → when it moved in

    bool operator==(const BerryBushState&) const = default;

    QByteArray toJson() const;
    // Reads a document. Throws AppDecodingError when it is not a JSON object. Each key is read on its
    // own: a missing, null or unreadable one takes its empty value. An unreadable berry is left out of
    // its list (the others are kept), and so is an unreadable visitor or grown entry. Every value
    // that was present but could not be read is described in `unreadable`, when given.
    static BerryBushState fromJson(const QByteArray& document, QStringList* unreadable = nullptr);

    // Jars and months.
    QList<BerryJar> jars(const QDateTime& now, const UserCalendar& calendar) const;
    QList<Berry> pickedInMonth(const QDateTime& date, const UserCalendar& calendar) const;
    // Picked counts by kind. A text that names no kind (a kind of a later version, a damaged record)
    // counts for no kind: it is left out, and its count is added to `unknown` when given.
    QMap<BerryKind, qint64> pickedCountsByKind(qint64* unknown = nullptr) const;
    qint64 pickedGrams() const { return berryTotals(picked).grams; }

    // Visitors.
    std::optional<QDateTime> movedInAt(BerryVisitor visitor) const;
    bool hasMovedIn(BerryVisitor visitor) const { return visitors.contains(toString(visitor)); }
    bool isDue(BerryVisitor visitor, qint64 grams) const;
    // Records the visitor at `date` when it has not moved in and the picked grams reach its
    // threshold now; true when it did.
    bool moveIn(BerryVisitor visitor, const QDateTime& date);
    std::optional<NextVisitor> nextVisitor() const;
    QList<BerryVisitor> residentVisitors() const;
};

} // namespace tarnwick
