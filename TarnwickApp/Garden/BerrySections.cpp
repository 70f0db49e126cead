/*
 * Turns a stored berry bush into the finished texts, fractions and flags of the berry page. The
 * functions in berrypage read what they are given through const references and return new values,
 * so they can be called in any order. Weights come from berryTotals() or pickedGrams() and become
 * text in berryWeightText(), and visitor progress goes through visitorFraction() both for the
 * short line and for the full section. The time and the calendar are passed in where the season or
 * the jars depend on them.
 */
#include "TarnwickApp/Garden/BerrySections.h"

#include "TarnwickApp/Garden/BerryStage.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace tarnwick {

const QList<BerrySection>& allBerrySections()
{
    // A raw section number is a position in this list, so the order here must stay that of the
    // enum, and a new section has to be added in both places.
    static const QList<BerrySection> all { BerrySection::growth, BerrySection::visitors, BerrySection::book,
        BerrySection::shelf };
    return all;
}

std::optional<BerrySection> berrySectionFromRaw(int raw)
{
    // The test must come before at(), which may not be given an index outside the list. With four
    // sections, 3 gives the shelf and 4 gives nothing.
    if (raw < 0 || raw >= allBerrySections().size())
        return std::nullopt;
    return allBerrySections().at(raw);
}

LocalizedText berrySectionTitle(BerrySection section)
{
    switch (section) {
    case BerrySection::growth:
        return { "Mac", "berries.section.growth", "How it grows" };
    case BerrySection::visitors:
        return { "Mac", "berries.section.visitors", "Visitors" };
    case BerrySection::book:
        return { "Mac", "berries.section.book", "Berry book" };
    case BerrySection::shelf:
        return { "Mac", "berries.section.shelf", "The shelf" };
    }
    // Reached only by a value outside the enum, as each section returns above. Leaving out a
    // default case lets the compiler warn when a new section has no title.
    return { "Mac", "berries.section.growth", "How it grows" };
}

namespace berrypage {

namespace {

double clampedFraction(double value)
{
    // Every comparison with NaN is false, so the negated test catches it, where a plain "value <
    // 0" would let it through to std::min.
    if (!(value >= 0)) // NaN too
        return 0;
    return std::min(value, 1.0);
}

QString grownHeadline(const BerryBushState& state)
{
    // The stage goes by the number of pick records, while the count shown is the berries total
    // from berryTotals().
    const BerryTotals totals = berryTotals(state.picked);
    const QString stage = BerryStage::forPicks(int(state.picked.size())).name;
    return localizedCount("Mac", "berries.headline.grown", "%1  ·  %n picked · %2", totals.berries)
        .arg(stage, berryWeightText(totals.grams));
}

// Day and month names are words of the program's language, not of the desktop's locale.
QLocale berryWordingLocale()
{
    return localeOf(currentLanguage());
}

QString dayAndMonth(const QDateTime& date)
{
    // The day is taken in the system's time zone, and the month is an abbreviated name, as in "3
    // Jul".
    return berryWordingLocale().toString(date.toLocalTime().date(), QStringLiteral("d MMM"));
}

} // namespace

QString headline(const BerryBushState& state)
{
    // Ripe berries go before everything already picked: a bush with one ripe berry and a hundred
    // picked still says that one is ripe. The totals matter only when nothing is ripe.
    if (state.ripe.size() == 1)
        return localized("Mac", "berries.ripe.countOne", "1 berry is ripe");
    if (state.ripe.size() >= 2)
        return localized("Mac", "berries.ripe.count", "%1 berries are ripe").arg(state.ripe.size());
    if (berryTotals(state.picked).berries < 1)
        return localized("Mac", "berries.headline.seed", "A seed, waiting");
    return grownHeadline(state);
}

QString ripeHint(const BerryBushState& state)
{
    if (state.ripe.size() == 1)
        return localized("Mac", "berries.ripe.one", "Click it to pick it.");
    if (state.ripe.size() >= 2)
        return localized("Mac", "berries.ripe.many", "Click one, or drag across them.");
    // With nothing ripe, the hint names the distance to the next visitor, but only once something
    // was picked. A new bush, or one with no visitor left to come, gets the plain text below. The
    // floor at 0 keeps a total past the threshold from showing as a negative weight.
    const std::optional<NextVisitor> next = state.nextVisitor();
    if (next && berryTotals(state.picked).berries >= 1) {
        const qint64 toGo = std::max<qint64>(berryvisitor::threshold(next->visitor) - next->grams, 0);
        return berryvisitor::toGoText(next->visitor, berryWeightText(toGo));
    }
    return localized("Mac", "berries.ripe.none", "Nothing ripe right now.");
}

bool offersPickAll(const BerryBushState& state)
{
    return state.ripe.size() >= 2;
}

QString pickedValue(const BerryBushState& state)
{
    // The number is formatted by the default QLocale, not by the wording locale used for dates.
    return QLocale().toString(berryTotals(state.picked).berries);
}

QList<std::pair<Berry, QPointF>> pickAllItems(const GardenModel& model, const QSet<QUuid>& hidden)
{
    QList<std::pair<Berry, QPointF>> items;
    // Filtering by id keeps the order of ripePositions(), and each berry keeps the place it was
    // paired with.
    for (const auto& pair : model.ripePositions()) {
        if (!hidden.contains(pair.first.id))
            items.append(pair);
    }
    return items;
}

double visitorFraction(const NextVisitor& next)
{
    const qint64 threshold = berryvisitor::threshold(next.visitor);
    // Progress is measured from next.from, not from zero. With from 100, a threshold of 500 and
    // 200 grams, the span is 400 and the result 100 / 400 = 0.25. The minimum span of 1 prevents a
    // division by zero when both ends are equal.
    const qint64 span = std::max<qint64>(threshold - next.from, 1);
    return clampedFraction(double(next.grams - next.from) / double(span));
}

NextVisitorLine nextVisitorLine(const BerryBushState& state)
{
    const std::optional<NextVisitor> next = state.nextVisitor();
    // No next visitor means that all have moved in. The fox is then the portrait, and the missing
    // fraction tells the widget to leave out the bar.
    if (!next) {
        return { BerryVisitor::fox, localized("Mac", "berries.visitor.all.title", "Every visitor lives here"),
            localized("Mac", "berries.visitor.all.subtitle", "All five moved in"), std::nullopt };
    }
    const qint64 threshold = berryvisitor::threshold(next->visitor);
    return { next->visitor, berryvisitor::nextText(next->visitor),
        localized("Mac", "berries.visitor.next.toGo", "%1 to go, at %2")
            .arg(berryWeightText(std::max<qint64>(threshold - next->grams, 0)), berryWeightText(threshold)),
        visitorFraction(*next) };
}

Growth growth(const BerryBushState& state, const QDateTime& now, const UserCalendar& calendar)
{
    const int picks = int(state.picked.size());
    const BerryStage current = BerryStage::forPicks(picks);
    const QList<BerryStage> stages = BerryStage::all();
    Growth result;
    // Stage indexes are used as positions in BerryStage::all(), so the two must agree. The last
    // stage has no successor and takes the other branch. With 7 picks and a next stage from 10,
    // the text says 3 more.
    if (current.index + 1 < stages.size()) {
        const BerryStage& next = stages.at(current.index + 1);
        // Two counts, each with its own plural form.
        result.nextText = localized("Mac", "berries.growth.next", "%1 %2")
                              .arg(localizedCount("Mac", "berries.growth.picks", "%n picks.", picks),
                                  localizedCount("Mac", "berries.growth.toNext", "%n more until it's a %1.",
                                      next.from - picks)
                                      .arg(next.name));
    } else {
        result.nextText = localizedCount(
            "Mac", "berries.growth.full", "%n picks. Fully grown. It keeps filling jars.", picks);
    }
    result.progress = BerryStage::progress(picks, current);
    result.seed = std::max(state.seed, 1);
    result.season = berrySeasonForDate(now, calendar);
    for (const BerryStage& stage : stages) {
        QString caption;
        // The first stage is tested by index, before any look at its pick count. A stage that
        // starts at one pick has its own wording, which avoids "From 1 picks".
        if (stage.index == 0)
            caption = localized("Mac", "berries.growth.dayOne", "Day one");
        else if (stage.from == 1)
            caption = localized("Mac", "berries.growth.firstPick", "From the first pick · holds %1")
                          .arg(stage.holds);
        else
            caption = localized("Mac", "berries.growth.stage", "From %1 picks · holds %2")
                          .arg(QString::number(stage.from), QString::number(stage.holds));
        result.tiles.append({ stage.index, stage.name, caption, stage.index == current.index });
    }
    return result;
}

Visitors visitors(const BerryBushState& state)
{
    const qint64 grams = state.pickedGrams();
    const std::optional<NextVisitor> next = state.nextVisitor();
    Visitors result;
    if (next) {
        // The remaining weight uses the total read above, while the bar uses the figures inside
        // NextVisitor.
        const qint64 toGo = std::max<qint64>(berryvisitor::threshold(next->visitor) - grams, 0);
        result.progressText
            = localized("Mac", "berries.visitors.progress", "%1 picked. %2")
                  .arg(berryWeightText(grams), berryvisitor::toGoText(next->visitor, berryWeightText(toGo)));
        result.progress = visitorFraction(*next);
    } else {
        result.progressText
            = localized("Mac", "berries.visitors.all", "%1 picked. All five visitors live in your garden.")
                  .arg(berryWeightText(grams));
        result.progress = 1;
    }
    for (BerryVisitor visitor : allBerryVisitors()) {
        const int threshold = berryvisitor::threshold(visitor);
        VisitorCard card;
        card.visitor = visitor;
        card.movesInAt = localized("Mac", "berries.visitors.movesInAt", "MOVES IN AT %1")
                             .arg(berryWeightText(threshold));
        card.name = berryvisitor::name(visitor);
        card.line = berryvisitor::line(visitor);
        card.habits = berryvisitor::habits(visitor);
        // The recorded move-in decides the chip, not the weight. A visitor whose threshold is
        // reached but who has no move-in time yet still gets a "to go" chip, with the amount held
        // at zero.
        if (const std::optional<QDateTime> since = state.movedInAt(visitor)) {
            card.movedIn = true;
            card.chip = localized("Mac", "berries.visitors.since", "Here since %1").arg(dayAndMonth(*since));
        } else {
            card.chip = localized("Mac", "berries.visitors.toGo", "%1 to go")
                            .arg(berryWeightText(std::max<qint64>(threshold - grams, 0)));
        }
        result.cards.append(card);
    }
    return result;
}

Book book(const BerryBushState& state)
{
    // A kind text that names no kind adds to no card.
    const QMap<BerryKind, qint64> counts = state.pickedCountsByKind();
    // Builds one card, for everyday and rare kinds alike, so that both lists follow the same
    // rules. A kind missing from the counts is taken as picked 0 times.
    const auto card = [&](BerryKind kind) {
        const qint64 picked = counts.value(kind, 0);
        const bool rare = berrykind::isRare(kind);
        BookCard result;
        result.kind = kind;
        // Everyday kinds count as found from the start; a rare kind stays "Not found yet" until
        // its first pick. Its weight and odds are shown even then.
        result.found = picked > 0 || !rare;
        result.glows = result.found && rare;
        result.grams = localized("Mac", "berries.book.grams", "%1 g").arg(berrykind::grams(kind));
        result.name = result.found ? berrykind::name(kind)
                                   : localized("Mac", "berries.book.notFound", "Not found yet");
        const QString oneIn = berrykind::oddsText(berrykind::odds(kind));
        if (const std::optional<BerrySeason> season = berrykind::season(kind))
            result.odds = localized("Mac", "berries.card.seasonOdds", "%1 only · about %2")
                              .arg(berrySeasonName(*season), oneIn);
        else
            result.odds = localized("Mac", "berries.card.odds", "About %1").arg(oneIn);
        // For a rare kind not yet found, both line and picked stay empty, so the card gives away
        // neither its name nor its description.
        if (result.found)
            result.line = berrykind::line(kind);
        // The weight is worked out from the count and the kind's own grams: 3 picked of a 4 g kind
        // make 12 g.
        if (picked > 0)
            result.picked = localizedCount("Mac", "berries.book.picked", "%n picked · %1", picked)
                                .arg(berryWeightText(picked * berrykind::grams(kind)));
        else if (!rare)
            result.picked = localized("Mac", "berries.book.nonePicked", "None picked yet");
        return result;
    };
    Book result;
    QList<BerryKind> rare;
    for (BerryKind kind : allBerryKinds()) {
        if (berrykind::isRare(kind))
            rare.append(kind);
        else
            result.everyday.append(card(kind));
    }
    // The stable sort keeps rare kinds of equal weight in the order of allBerryKinds(), so cards
    // do not change places between calls.
    std::stable_sort(rare.begin(), rare.end(),
        [](BerryKind a, BerryKind b) { return berrykind::grams(a) < berrykind::grams(b); });
    for (BerryKind kind : rare)
        result.rare.append(card(kind));
    return result;
}

Shelf shelf(const BerryBushState& state, const QDateTime& now, const UserCalendar& calendar)
{
    Shelf result;
    const QList<BerryJar> jars = state.jars(now, calendar);
    for (qsizetype i = 0; i < jars.size(); ++i) {
        const BerryJar& jar = jars[i];
        const BerryTotals totals = berryTotals(jar.berries);
        ShelfJar item;
        item.jar = jar;
        item.label = BerryJar::title(jar.month);
        item.countLine = localizedCount("Mac", "berries.shelf.jar", "%n berries · %1", totals.berries)
                             .arg(berryWeightText(totals.grams));
        // The open jar has only a fixed text. A closed one shows its rare count and the first four
        // characters of its month text.
        item.status = jar.isCurrent
            ? localized("Mac", "berries.shelf.open", "This month, still open")
            : localizedCount("Mac", "berries.shelf.closed", "%n rare · %1", totals.rare)
                  .arg(jar.month.left(4));
        // A single jar is both the left and the right end of the shelf.
        item.leftEnd = i == 0;
        item.rightEnd = i == jars.size() - 1;
        result.jars.append(item);
    }
    const QLocale locale = berryWordingLocale();
    // New picks are appended to the list, so walking back from its end gives the newest first.
    // With 20 picks the rows come from indexes 19 down to 12; with 3, from 2 down to 0. An empty
    // list starts at -1 and adds nothing, which needs the signed index.
    for (qsizetype i = state.picked.size() - 1; i >= 0 && result.recent.size() < 8; --i) {
        const Berry& berry = state.picked[i];
        RecentBerry row;
        row.berry = berry;
        row.kind = berry.kind();
        row.name = berrykind::name(row.kind);
        row.rare = berrykind::isRare(row.kind);
        row.weight = berryWeightText(berry.weight());
        // A picked berry without a pick time falls back to when it ripened. The day is that of the
        // given calendar's time zone, so it can differ from the day in UTC.
        const QDateTime at = berry.pickedAt.value_or(berry.ripenedAt).toTimeZone(calendar.timeZone);
        row.date = locale.toString(at.date(), QStringLiteral("ddd d MMM"));
        result.recent.append(row);
    }
    return result;
}

} // namespace berrypage

} // namespace tarnwick
