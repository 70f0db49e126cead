/*
 * Answers questions about the garden visitors from one constant table: the raw name, the weight
 * threshold and the texts shown. The enum value is the index of the table row, so the enum and the
 * table must keep the same order. Texts are localised anew on each call, from a key and its
 * English wording. eligibleVisitors() joins this to the bush by weighing the picked berries and
 * asking the state about each visitor.
 */
#include "TarnwickApp/Garden/BerryVisitor.h"

#include "TarnwickApp/Garden/BerryBushState.h"
#include "TarnwickCore/Localization.h"

namespace tarnwick {

namespace {

// Rows are filled by position, with each text as a key followed by its English wording. A new
// field therefore needs its value at the same place in every row; two swapped strings would still
// compile.
struct VisitorRow
{
    const char* raw;
    int threshold;
    const char* nameKey;
    const char* name;
    const char* nextKey;
    const char* next;
    const char* movedInKey;
    const char* movedIn;
    const char* helloKey;
    const char* hello;
    const char* toGoKey;
    const char* toGo;
    const char* lineKey;
    const char* line;
    const char* habitsKey;
    const char* habits;
};

// In enum order, with thresholds in grams rising from 250 to 5000. The toGo texts must keep their
// %1, which toGoText() fills in.
const VisitorRow visitorRows[] = {
    { "bees", 250, "berries.visitor.bees", "Bees", "berries.visitor.bees.next", "Next visitor: bees",
        "berries.visitor.bees.movedIn", "Bees moved in", "berries.visitor.bees.hello",
        "Say hello to the bees", "berries.visitor.bees.toGo", "%1 to go until the bees move in.",
        "berries.visitor.bees.line", "They've set up a hive by the fence, and they visit every ripe berry.",
        "berries.visitor.bees.habits", "Out on warm days. In the hive at night and all winter." },
    { "ladybird", 500, "berries.visitor.ladybird", "Ladybird", "berries.visitor.ladybird.next",
        "Next visitor: a ladybird", "berries.visitor.ladybird.movedIn", "A ladybird moved in",
        "berries.visitor.ladybird.hello", "Say hello to the ladybird", "berries.visitor.ladybird.toGo",
        "%1 to go until the ladybird moves in.", "berries.visitor.ladybird.line",
        "Lives up on the top leaves and goes for a slow walk most of the day.",
        "berries.visitor.ladybird.habits", "Click it and it takes a little flight. Hides away in winter." },
    { "robin", 1000, "berries.visitor.robin", "Robin", "berries.visitor.robin.next", "Next visitor: a robin",
        "berries.visitor.robin.movedIn", "A robin moved in", "berries.visitor.robin.hello",
        "Say hello to the robin", "berries.visitor.robin.toGo", "%1 to go until the robin moves in.",
        "berries.visitor.robin.line", "Sits on your sign and sings when a berry lands in the jar.",
        "berries.visitor.robin.habits", "Here all year. Sleeps on the sign at night." },
    { "hedgehog", 2500, "berries.visitor.hedgehog", "Hedgehog", "berries.visitor.hedgehog.next",
        "Next visitor: a hedgehog", "berries.visitor.hedgehog.movedIn", "A hedgehog moved in",
        "berries.visitor.hedgehog.hello", "Say hello to the hedgehog", "berries.visitor.hedgehog.toGo",
        "%1 to go until the hedgehog moves in.", "berries.visitor.hedgehog.line",
        "Snuffles along under the bush, looking for berries that fell.", "berries.visitor.hedgehog.habits",
        "Click it and it curls up. Sleeps under the leaves all winter." },
    { "fox", 5000, "berries.visitor.fox", "Fox", "berries.visitor.fox.next", "Next visitor: a fox",
        "berries.visitor.fox.movedIn", "A fox moved in", "berries.visitor.fox.hello", "Say hello to the fox",
        "berries.visitor.fox.toGo", "%1 to go until the fox moves in.", "berries.visitor.fox.line",
        "Naps by the jar all day and keeps it company at night.", "berries.visitor.fox.habits",
        "Its ear twitches when a berry lands. Wide awake after dusk." },
};

// The value indexes the table directly, so it must be one of the five enumerators.
const VisitorRow& row(BerryVisitor visitor)
{
    return visitorRows[int(visitor)];
}

} // namespace

QString toString(BerryVisitor visitor)
{
    return QString::fromLatin1(row(visitor).raw);
}

// Reverses toString() by comparing with each visitor's raw name. The match is exact and
// case-sensitive, so "Bees" or an empty text gives nullopt.
std::optional<BerryVisitor> berryVisitorFromString(const QString& raw)
{
    for (BerryVisitor visitor : allBerryVisitors()) {
        if (toString(visitor) == raw)
            return visitor;
    }
    return std::nullopt;
}

// Built on the first call and kept, so the reference stays valid. The list is separate from the
// enum and the table: a visitor added only there would be missed by berryVisitorFromString() and
// eligibleVisitors().
const QList<BerryVisitor>& allBerryVisitors()
{
    static const QList<BerryVisitor> visitors { BerryVisitor::bees, BerryVisitor::ladybird,
        BerryVisitor::robin, BerryVisitor::hedgehog, BerryVisitor::fox };
    return visitors;
}

namespace berryvisitor {

int threshold(BerryVisitor visitor)
{
    return row(visitor).threshold;
}

QString name(BerryVisitor visitor)
{
    return localized("Mac", row(visitor).nameKey, row(visitor).name);
}

QString nextText(BerryVisitor visitor)
{
    return localized("Mac", row(visitor).nextKey, row(visitor).next);
}

QString movedInText(BerryVisitor visitor)
{
    return localized("Mac", row(visitor).movedInKey, row(visitor).movedIn);
}

QString helloText(BerryVisitor visitor)
{
    return localized("Mac", row(visitor).helloKey, row(visitor).hello);
}

// The weight arrives already formatted with its unit and is put in after localising, so a
// translation can place %1 where its grammar wants it.
QString toGoText(BerryVisitor visitor, const QString& weightText)
{
    return localized("Mac", row(visitor).toGoKey, row(visitor).toGo).arg(weightText);
}

QString line(BerryVisitor visitor)
{
    return localized("Mac", row(visitor).lineKey, row(visitor).line);
}

QString habits(BerryVisitor visitor)
{
    return localized("Mac", row(visitor).habitsKey, row(visitor).habits);
}

QString stayText(BerryVisitor visitor)
{
    // Bees are the one visitor named in the plural and need their own sentence.
    if (visitor == BerryVisitor::bees)
        return localized("Mac", "berries.visitor.stay.plural", "They stay for good.");
    return localized("Mac", "berries.visitor.stay.single", "It stays for good.");
}

QList<BerryVisitor> eligibleVisitors(const BerryBushState& state)
{
    // The picked berries are weighed once, and the same total serves each check below.
    const qint64 grams = berryTotals(state.picked).grams;
    QList<BerryVisitor> due;
    // Several visitors can be due together: at 1200 g with none moved in, the bees, the ladybird
    // and the robin have all reached their thresholds. Walking the fixed list keeps them in that
    // order.
    for (BerryVisitor visitor : allBerryVisitors()) {
        if (state.isDue(visitor, grams))
            due.append(visitor);
    }
    return due;
}

} // namespace berryvisitor

} // namespace tarnwick
