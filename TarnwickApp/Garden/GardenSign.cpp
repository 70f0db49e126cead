#include "TarnwickApp/Garden/GardenSign.h"

#include "TarnwickApp/Garden/BerryStage.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarnwick::gardenpaint {

QFont displayFont(const QPaintDevice* device, double size)
{
    QFont font(QStringLiteral("Montserrat"));
    font.setBold(true);
    const int dpi = device ? device->logicalDpiY() : 72;
    font.setPointSizeF(size * 72.0 / std::max(dpi, 1));
    return font;
}

double signWidth(const QString& name)
{
    // Measured in the sign's own font on the kind of picture the sign is painted into, so the board
    // holds the name as drawn, 14 units of board on either side, in every language. Main thread only;
    // one entry per stage name.
    static QHash<QString, double> widths;
    if (const auto found = widths.constFind(name); found != widths.cend())
        return *found;
    static const QImage reference(1, 1, QImage::Format_ARGB32_Premultiplied);
    const double width = QFontMetricsF(displayFont(&reference, 21), &reference).horizontalAdvance(name) + 28;
    widths.insert(name, width);
    return width;
}

QPointF signTop(int stage)
{
    const QList<BerryStage> stages = BerryStage::all();
    // The robin perches near the board's right end, which follows the name drawn on it.
    const double w = signWidth(stages.at(std::clamp(stage, 0, 7)).name);
    const double angle = 4 * std::numbers::pi / 180;
    return { 392 + (w / 2 - 24) * std::cos(angle) - 92 * std::sin(angle),
        592 - (w / 2 - 24) * std::sin(angle) - 92 * std::cos(angle) };
}

} // namespace tarnwick::gardenpaint
