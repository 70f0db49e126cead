/*
 * Lays out the visible items either as two equal columns or as one stack. The static functions
 * hold the arithmetic and see only a width and a list of height functions; the layout overrides
 * feed them the current items and turn the results into whole pixels. Measuring and placing both
 * ask usesTwoColumns, so the reported height matches the frames as long as their two branches stay
 * in step.
 */
#include "TarnwickDesign/Components/TwoColumnLayout.h"

#include <algorithm>
#include <cmath>

namespace tarnwick {

bool TwoColumnLayout::usesTwoColumns(double width, std::size_t count, const Parameters& parameters)
{
    return count == 3 && width >= parameters.twoColumnWidth;
}

QSizeF TwoColumnLayout::measure(
    std::optional<double> width, const std::vector<HeightForWidth>& items, const Parameters& parameters)
{
    const double w = width.value_or(parameters.twoColumnWidth);
    if (usesTwoColumns(w, items.size(), parameters)) {
        // A width of 620 with a column spacing of 20 gives two columns of 300. The middle item is
        // not measured, as it takes no room.
        const double column = (w - parameters.columnSpacing) * 0.5;
        return { w, std::max(items[0](column), items[2](column)) };
    }
    // Must come before the subtraction below: size() is unsigned, so taking 1 from 0 would wrap to
    // a huge spacing.
    if (items.empty())
        return { w, 0 };
    double height = parameters.rowSpacing * double(items.size() - 1);
    for (const HeightForWidth& item : items)
        height += item(w);
    return { w, height };
}

std::vector<QRectF> TwoColumnLayout::place(
    const QRectF& bounds, const std::vector<HeightForWidth>& items, const Parameters& parameters)
{
    std::vector<QRectF> frames;
    const double w = bounds.width();
    if (usesTwoColumns(w, items.size(), parameters)) {
        const double column = (w - parameters.columnSpacing) * 0.5;
        frames.emplace_back(bounds.topLeft(), QSizeF(column, items[0](column)));
        // Fills index 1 so that frames stay parallel to the items and the third view finds its
        // frame at index 2.
        frames.emplace_back(bounds.topLeft(), QSizeF(0, 0));
        frames.emplace_back(QPointF(bounds.left() + column + parameters.columnSpacing, bounds.top()),
            QSizeF(column, items[2](column)));
        return frames;
    }
    double y = bounds.top();
    for (const HeightForWidth& item : items) {
        const double height = item(w);
        frames.emplace_back(QPointF(bounds.left(), y), QSizeF(w, height));
        y += height + parameters.rowSpacing;
    }
    return frames;
}

TwoColumnLayout::TwoColumnLayout(const Parameters& parameters, QWidget* parent)
    : ItemListLayout(parent)
    , m_parameters(parameters)
{
    setContentsMargins(0, 0, 0, 0);
}

std::vector<TwoColumnLayout::HeightForWidth> TwoColumnLayout::measures() const
{
    std::vector<HeightForWidth> list;
    // Each function keeps a bare item pointer, so the list must be used up before the layout's
    // items change.
    for (QLayoutItem* item : visibleItems())
        list.push_back([item](double width) { return heightAt(item, width); });
    return list;
}

QSize TwoColumnLayout::sizeHint() const
{
    const QSizeF size = measure(std::nullopt, measures(), m_parameters);
    return { int(std::ceil(size.width())), int(std::ceil(size.height())) };
}

QSize TwoColumnLayout::minimumSize() const
{
    // Narrower than the two-column width it stacks; it needs no more than its widest view's minimum.
    int width = 0;
    for (QLayoutItem* item : visibleItems())
        width = std::max(width, item->minimumSize().width());
    return { width, 0 };
}

int TwoColumnLayout::heightForWidth(int width) const
{
    return int(std::ceil(measure(double(width), measures(), m_parameters).height()));
}

void TwoColumnLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const QList<QLayoutItem*> items = visibleItems();
    const std::vector<QRectF> frames = place(QRectF(rect), measures(), m_parameters);
    // measures() walks the same visible items in the same order, which is why index i fits both
    // lists.
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setGeometry(frames[std::size_t(i)].toRect());
}

} // namespace tarnwick
