#pragma once

#include <QLayout>
#include <QList>

namespace tarnwick {

// The item bookkeeping shared by the shell's custom layouts; subclasses lay the items out.
class ItemListLayout : public QLayout
{
public:
    using QLayout::QLayout;
    ~ItemListLayout() override;

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    Qt::Orientations expandingDirections() const override { return {}; }

protected:
    // The visible items, in order: hidden widgets take no room.
    QList<QLayoutItem*> visibleItems() const;
    // An item's height when it is given `width` (its hint's height unless it trades height for width).
    static double heightAt(QLayoutItem* item, double width);

private:
    QList<QLayoutItem*> m_items;
};

} // namespace tarnwick
