#pragma once

#include "TarnwickApp/Garden/BerryBushState.h"
#include "TarnwickApp/Garden/GardenModel.h"
#include "TarnwickApp/Sessions/UserCalendar.h"
#include "TarnwickCore/Localization.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>
#include <utility>

namespace tarnwick {

// The four parts of the Berries page under the garden.
enum class BerrySection
{
    growth,
    visitors,
    book,
    shelf,
};

const QList<BerrySection>& allBerrySections();
// Nothing for a number outside 0…3.
std::optional<BerrySection> berrySectionFromRaw(int raw);
LocalizedText berrySectionTitle(BerrySection section);

// What the page and its sections show, worked out from the stored bush alone. Plain values, so the
// widgets only lay them out.
namespace berrypage {

QString headline(const BerryBushState& state);
QString ripeHint(const BerryBushState& state);
// "Pick all" is offered only while two or more berries are ripe.
bool offersPickAll(const BerryBushState& state);
QString pickedValue(const BerryBushState& state);
// What "Pick all" hands the controller: the ripe berries with their places, less those already
// flying or held.
QList<std::pair<Berry, QPointF>> pickAllItems(const GardenModel& model, const QSet<QUuid>& hidden);

// The next visitor under the totals, or the news that every visitor lives here.
struct NextVisitorLine
{
    BerryVisitor portrait = BerryVisitor::bees;
    QString title;
    QString subtitle;
    // None when every visitor has moved in (no bar then).
    std::optional<double> fraction;
    bool operator==(const NextVisitorLine&) const = default;
};
NextVisitorLine nextVisitorLine(const BerryBushState& state);
// (g − from) / max(threshold − from, 1), clamped to 0…1.
double visitorFraction(const NextVisitor& next);

struct GrowthTile
{
    int stage = 0;
    QString name;
    QString caption;
    bool here = false;
    bool operator==(const GrowthTile&) const = default;
};
struct Growth
{
    QString nextText;
    double progress = 0;
    int seed = 1;
    BerrySeason season = BerrySeason::summer;
    QList<GrowthTile> tiles;
    bool operator==(const Growth&) const = default;
};
Growth growth(const BerryBushState& state, const QDateTime& now, const UserCalendar& calendar);

struct VisitorCard
{
    BerryVisitor visitor = BerryVisitor::bees;
    QString movesInAt;
    QString name;
    QString line;
    QString habits;
    QString chip;
    bool movedIn = false;
    bool operator==(const VisitorCard&) const = default;
};
struct Visitors
{
    QString progressText;
    double progress = 0;
    QList<VisitorCard> cards;
    bool operator==(const Visitors&) const = default;
};
Visitors visitors(const BerryBushState& state);

struct BookCard
{
    BerryKind kind = BerryKind::blueberry;
    bool found = false;
    bool glows = false; // a found rare kind
    QString grams;
    QString name;
    QString odds;
    std::optional<QString> line;
    std::optional<QString> picked;
    bool operator==(const BookCard&) const = default;
};
struct Book
{
    QList<BookCard> everyday;
    QList<BookCard> rare; // lightest first
    bool operator==(const Book&) const = default;
};
Book book(const BerryBushState& state);

struct ShelfJar
{
    BerryJar jar;
    QString label;
    QString countLine;
    QString status;
    bool leftEnd = false;
    bool rightEnd = false;
    bool operator==(const ShelfJar&) const = default;
};
struct RecentBerry
{
    Berry berry;
    BerryKind kind = BerryKind::blueberry;
    QString name;
    bool rare = false;
    QString weight;
    QString date;
    bool operator==(const RecentBerry&) const = default;
};
struct Shelf
{
    QList<ShelfJar> jars; // oldest month first, this month last
    QList<RecentBerry> recent; // the last eight picked, newest first
    bool operator==(const Shelf&) const = default;
};
Shelf shelf(const BerryBushState& state, const QDateTime& now, const UserCalendar& calendar);
// Side by side from 640 px, and before the first measurement (0); stacked below.
inline bool shelfIsWide(int width)
{
    return width == 0 || width >= 640;
}
// The menu below 560 px once measured; the selector otherwise.
inline bool chooserIsMenu(int width)
{
    return width > 0 && width < 560;
}

} // namespace berrypage

} // namespace tarnwick
