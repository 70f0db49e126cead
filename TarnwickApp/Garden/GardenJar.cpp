/*
 * Lays out the jar's berry places and times a picked berry's fall to its own. The slot table is
 * built on first use and shared by later calls; a drop looks up its resting point there, and its
 * fall time follows from that point. The lid colour depends on the month key alone.
 */
#include "TarnwickApp/Garden/GardenJar.h"

#include "TarnwickApp/Garden/GardenRandom.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>

namespace tarnwick::gardenjar {

const QList<QPointF>& jarSlots()
{
    static const QList<QPointF> slots = [] {
        GardenRandom random(99);
        QList<QPointF> list;
        for (int i = 0; i < 12; ++i) {
            const double y = -8 - 11.2 * i;
            // Ten rows reach 54 to either side and alternate 8 and 7 places, the top two reach 40
            // and hold 6 and 5: 75 + 11 = 86, which must stay equal to slotCount.
            const double h = y > -112 ? 54 : 40;
            QList<QPointF> row;
            for (double x = 6.4 - h + (i % 2 == 1 ? 6.4 : 0); x <= h - 6.4 + 0.01; x += 12.8) {
                const double dx = (random.next() - 0.5) * 3;
                const double dy = (random.next() - 0.5) * 2.6;
                row.append(QPointF(x + dx, y + dy));
            }
            // Shuffles within the row only, so the jar still fills from the bottom up.
            for (qsizetype n = row.size(); n >= 2; --n) {
                const qsizetype j = qsizetype(std::floor(double(n) * random.next()));
                std::swap(row[n - 1], row[j]);
            }
            list.append(row);
        }
        return list;
    }();
    return slots;
}

QPointF JarDrop::restPoint() const
{
    const QList<QPointF>& slots = jarSlots();
    const qsizetype count = slots.size();
    if (index >= 0 && index < count)
        return slots.at(index);
    // Index 86 gives 86 % 6 = 2 and so slot 83; adding 6 keeps a negative index in range.
    const int top = int(count) - (((index % 6) + 6) % 6) - 1;
    return slots.at(top);
}

double JarDrop::fallTime() const
{
    const double v = std::max(velocity.y(), 0.0);
    const double r = restPoint().y();
    // The positive root of v·t + 750·t² = r + 200, so a faster release shortens the fall.
    return (std::sqrt(v * v + 3000 * std::max(r + 200, 0.0)) - v) / 1500;
}

QList<JarBerry> jarBerries(const QList<Berry>& berries)
{
    QList<JarBerry> result;
    for (const Berry& berry : berries.first(std::min<qsizetype>(berries.size(), slotCount)))
        result.append(JarBerry { berry.kind(), berry.size() });
    return result;
}

GardenRGB lidColor(const QString& monthKey)
{
    const QStringList pieces = monthKey.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    int month = 1;
    if (!pieces.isEmpty()) {
        bool ok = false;
        const int number = pieces.last().toInt(&ok, 10);
        if (ok)
            month = number;
    }
    static const quint32 colours[6] = { 0xE8455F, 0x4F7BFF, 0x3FAF6A, 0xF2B21B, 0x9A6BFF, 0xFF7AB5 };
    return GardenRGB::hex(colours[((month % 6) + 6) % 6]);
}

} // namespace tarnwick::gardenjar
