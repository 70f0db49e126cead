/*
 * Measures and draws text with each digit centred in a cell as wide as the widest of 0 to 9.
 * `width` and `draw` split the text the same way, gathering other characters into runs that end at
 * a digit, so they must change together for `draw` to end at the measured width.
 */
#include "TarnwickDesign/Components/TabularText.h"

#include <QFontMetricsF>
#include <QPainter>

namespace tarnwick::TabularText {
namespace {

double digitWidth(const QFontMetricsF& metrics)
{
    double widest = 0;
    for (QChar digit = u'0'; digit <= u'9'; digit = QChar(digit.unicode() + 1))
        widest = std::max(widest, metrics.horizontalAdvance(digit));
    return widest;
}

} // namespace

double width(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    const double cell = digitWidth(metrics);
    double total = 0;
    QString run;
    for (const QChar c : text) {
        if (c.isDigit()) {
            // With a cell of 8, "1:05" measures 24 plus the colon's own advance.
            total += metrics.horizontalAdvance(run) + cell;
            run.clear();
        } else {
            run += c;
        }
    }
    return total + metrics.horizontalAdvance(run);
}

double draw(QPainter& painter, const QFont& font, const QString& text, QPointF baseline)
{
    const QFontMetricsF metrics(font);
    const double cell = digitWidth(metrics);
    painter.setFont(font);
    double x = baseline.x();
    QString run;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        painter.drawText(QPointF(x, baseline.y()), run);
        x += metrics.horizontalAdvance(run);
        run.clear();
    };
    for (const QChar c : text) {
        if (c.isDigit()) {
            flush();
            // A digit 5 wide in a cell of 8 is shifted by 1.5, yet `x` moves on by the full 8.
            painter.drawText(
                QPointF(x + (cell - metrics.horizontalAdvance(c)) / 2, baseline.y()), QString(c));
            x += cell;
        } else {
            run += c;
        }
    }
    flush();
    return x;
}

} // namespace tarnwick::TabularText
