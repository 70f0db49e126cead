/*
 * Flows items into rows at their hinted sizes. rows() alone decides where a row breaks, and both
 * measure() and place() go through it, so the height reported for a width agrees with the frames
 * handed out at that width. The layout overrides supply the visible items' size hints and convert
 * between Qt's whole pixels and the doubles used here.
 */
#include "TarnwickDesign/Components/WrapLayout.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

// Fills rows greedily in item order. With a limit of 100, spacing 10 and widths 40, 50 and 30, the
// first two make 40 + 10 + 50 = 100, which still fits; the third would reach 140, so it starts a
// second row.
std::vector<WrapLayout::Row> WrapLayout::rows(
    std::optional<double> maxWidth, const std::vector<QSizeF>& sizes, double spacing)
{
    std::vector<Row> finished;
    Row current;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const double w = sizes[i].width();
        const double h = sizes[i].height();
        // The check for an empty row lets a first item in whatever its width; without it an
        // over-wide item would push an empty row ahead of itself.
        if (!current.indices.empty() && maxWidth && current.width + spacing + w > *maxWidth) {
            finished.push_back(current);
            current = {};
        }
        current.width = current.indices.empty() ? w : current.width + spacing + w;
        current.height = std::max(current.height, h);
        current.indices.push_back(i);
    }
    if (!current.indices.empty())
        finished.push_back(current);
    return finished;
}

QSizeF WrapLayout::measure(std::optional<double> width, const std::vector<QSizeF>& sizes, double spacing)
{
    const std::vector<Row> list = rows(width, sizes, spacing);
    double height = list.empty() ? 0 : spacing * double(list.size() - 1);
    double widest = 0;
    for (const Row& row : list) {
        height += row.height;
        widest = std::max(widest, row.width);
    }
    // A given width comes back unchanged, even when the widest row is narrower or wider than it.
    return { width.value_or(widest), height };
}

std::vector<QRectF> WrapLayout::place(const QRectF& bounds, const std::vector<QSizeF>& sizes, double spacing)
{
    std::vector<QRectF> frames(sizes.size());
    double y = bounds.top();
    for (const Row& row : rows(bounds.width(), sizes, spacing)) {
        double x = bounds.left();
        for (std::size_t index : row.indices) {
            // Written by index, so the result lines up with `sizes` however the rows break.
            frames[index] = QRectF(QPointF(x, y), sizes[index]);
            x += sizes[index].width() + spacing;
        }
        y += row.height + spacing;
    }
    return frames;
}

WrapLayout::WrapLayout(double spacing, QWidget* parent)
    : ItemListLayout(parent)
    , m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

std::vector<QSizeF> WrapLayout::sizes() const
{
    std::vector<QSizeF> list;
    for (QLayoutItem* item : visibleItems())
        list.emplace_back(item->sizeHint());
    return list;
}

QSize WrapLayout::sizeHint() const
{
    const QSizeF size = measure(std::nullopt, sizes(), m_spacing);
    return { int(std::ceil(size.width())), int(std::ceil(size.height())) };
}

QSize WrapLayout::minimumSize() const
{
    double widest = 0;
    for (const QSizeF& size : sizes())
        widest = std::max(widest, size.width());
    // The height is left at 0 because it depends on the width; heightForWidth answers for it.
    return { int(std::ceil(widest)), 0 };
}

int WrapLayout::heightForWidth(int width) const
{
    return int(std::ceil(measure(double(width), sizes(), m_spacing).height()));
}

void WrapLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QLayoutItem*> items = visibleItems();
    const std::vector<QRectF> frames = place(QRectF(rect), sizes(), m_spacing);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setGeometry(frames[std::size_t(i)].toRect());
}

} // namespace tarnwick
