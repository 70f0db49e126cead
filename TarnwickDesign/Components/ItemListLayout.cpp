/*
 * Keeps the ordered items for layouts that do their own placing. The list owns its items until
 * takeAt() hands one to the caller, and adding or taking one invalidates the cached geometry.
 */
#include "TarnwickDesign/Components/ItemListLayout.h"

#include <QWidget>

namespace tarnwick {

ItemListLayout::~ItemListLayout()
{
    // takeAt() returns null once the list is empty, which ends the loop.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ItemListLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

QLayoutItem* ItemListLayout::itemAt(int index) const
{
    // Qt walks a layout by index until it gets null, so an index out of range must not assert.
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* ItemListLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int ItemListLayout::count() const
{
    return int(m_items.size());
}

QList<QLayoutItem*> ItemListLayout::visibleItems() const
{
    QList<QLayoutItem*> visible;
    for (QLayoutItem* item : m_items) {
        if (!item->isEmpty())
            visible << item;
    }
    return visible;
}

double ItemListLayout::heightAt(QLayoutItem* item, double width)
{
    if (item->hasHeightForWidth())
        return item->heightForWidth(qRound(width));
    return item->sizeHint().height();
}

} // namespace tarnwick
