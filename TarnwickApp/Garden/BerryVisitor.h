#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace tarnwick {

struct BerryBushState;

// The five garden animals that move in, one after another, as the picked weight grows.
enum class BerryVisitor
{
    bees,
    ladybird,
    robin,
    hedgehog,
    fox,
};

QString toString(BerryVisitor visitor);
std::optional<BerryVisitor> berryVisitorFromString(const QString& raw);
const QList<BerryVisitor>& allBerryVisitors();

namespace berryvisitor {

// Grams of picked berries at which the visitor moves in.
int threshold(BerryVisitor visitor);
QString name(BerryVisitor visitor);
QString nextText(BerryVisitor visitor);
QString movedInText(BerryVisitor visitor);
QString helloText(BerryVisitor visitor);
QString toGoText(BerryVisitor visitor, const QString& weightText);
QString line(BerryVisitor visitor);
QString habits(BerryVisitor visitor);
QString stayText(BerryVisitor visitor);
// The visitors, in case order, that are due: not moved in, threshold reached.
QList<BerryVisitor> eligibleVisitors(const BerryBushState& state);

} // namespace berryvisitor

inline size_t qHash(BerryVisitor visitor, size_t seed = 0)
{
    return ::qHash(int(visitor), seed);
}

} // namespace tarnwick
