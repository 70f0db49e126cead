/*
 * Presents the painted timeline to Qt's accessibility framework as a group whose children are its
 * blocks. A factory gives Qt a canvas interface for a CalendarTimelineCanvas, and that interface
 * makes, registers and remembers a block interface when a child is first asked for. Child numbers
 * are positions in orderedItems(), the same numbering the canvas uses in its focus events. A block
 * interface stores only the item id, so its answers are looked up in the canvas at the time of the
 * call.
 */
#include "TarnwickApp/Screens/Calendar/CalendarTimelineAccessible.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Screens/Calendar/CalendarTimelineCanvas.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>

namespace tarnwick {
namespace {

// One painted block, known by its item id so that it stays the same element while the day is redrawn
// and becomes invalid once the block is gone.
class TimelineBlockAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TimelineBlockAccessible(CalendarTimelineCanvas* canvas, QString itemId)
        : m_canvas(canvas)
        , m_itemId(std::move(itemId))
    { }

    const QString& itemId() const { return m_itemId; }

    // Two things can end a block: the canvas is destroyed, which clears the QPointer, or a new day
    // no longer holds the id.
    bool isValid() const override { return m_canvas && m_canvas->itemWithId(m_itemId).has_value(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_canvas ? m_canvas->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_canvas ? QAccessible::queryAccessibleInterface(m_canvas.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        const std::optional<CalendarItem> item = this->item();
        if (!item || kind != QAccessible::Name)
            return {};
        return CalendarItemText::summaryText(*item, m_canvas->now());
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // blockRect works in canvas coordinates with fractions. Rounding outward keeps the whole
        // block covered: left 10.4 and width 20.2 become 10 and 21.
        const QRect local = m_canvas->blockRect(m_itemId).toAlignedRect();
        return QRect(m_canvas->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override
    {
        return opens() ? QAccessible::Button : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.invisible = !m_canvas->isVisible();
        // An empty selection compares unequal to an id, so nothing selected gives false here.
        // Keyboard focus belongs to the canvas widget, so a block counts as focused only while it
        // is selected and the canvas has focus.
        const bool selected = m_canvas->selectedId() == m_itemId;
        state.selected = selected;
        state.focused = selected && m_canvas->hasFocus();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The result is a bare pointer, so the cast has to pick the action base first; with two
        // base classes its address can differ from that of this object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override
    {
        return opens() ? QStringList { pressAction() } : QStringList();
    }
    void doAction(const QString& name) override
    {
        // The canvas looks the id up again, so pressing a block that has since gone does nothing.
        if (name == pressAction() && m_canvas)
            m_canvas->openItem(m_itemId);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    std::optional<CalendarItem> item() const
    {
        return m_canvas ? m_canvas->itemWithId(m_itemId) : std::nullopt;
    }
    bool opens() const
    {
        const std::optional<CalendarItem> item = this->item();
        return item && item->kind == CalendarItem::Kind::schedule;
    }

    // A guarded pointer, because Qt may still hold this interface after the canvas is destroyed.
    QPointer<CalendarTimelineCanvas> m_canvas;
    QString m_itemId;
};

class TimelineCanvasAccessible final : public QAccessibleWidget
{
public:
    explicit TimelineCanvasAccessible(CalendarTimelineCanvas* canvas)
        : QAccessibleWidget(canvas, QAccessible::Grouping)
    { }

    ~TimelineCanvasAccessible() override
    {
        // The blocks report no QObject, so Qt has no object whose destruction would remove them;
        // they have to be deleted here by id.
        for (QAccessible::Id id : std::as_const(m_blocks))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(canvas()->orderedItems().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<CalendarItem> items = canvas()->orderedItems();
        if (index < 0 || index >= items.size())
            return nullptr;
        // Runs before the lookup so that the hash stays limited to the items now shown, however
        // many days are paged through.
        forgetGoneBlocks(items);
        const QString& id = items[index].id;
        if (const auto found = m_blocks.constFind(id); found != m_blocks.constEnd())
            return QAccessible::accessibleInterface(*found);
        auto* block = new TimelineBlockAccessible(canvas(), id);
        // Registering hands the interface to Qt's cache. Only its id is kept here, and later calls
        // with the same item id get the same interface back.
        m_blocks.insert(id, QAccessible::registerAccessibleInterface(block));
        return block;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The caller may pass an interface of another kind, or null; the cast then gives null and
        // the answer is -1.
        const auto* block = dynamic_cast<const TimelineBlockAccessible*>(child);
        if (!block)
            return -1;
        const QList<CalendarItem> items = canvas()->orderedItems();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].id == block->itemId())
                return int(i);
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPointF local = canvas()->mapFromGlobal(QPoint(x, y));
        const QList<CalendarItem> items = canvas()->orderedItems();
        // Blocks are tried in the same order as in the canvas's hitAt, so where two overlap, both
        // settle on the same one.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (canvas()->blockRect(items[i].id).contains(local))
                return child(int(i));
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const std::optional<QString> selected = canvas()->selectedId();
        // A selection outlives the loss of focus, so it is reported as the focused child only
        // while the canvas has focus.
        if (!selected || !canvas()->hasFocus())
            return nullptr;
        const QList<CalendarItem> items = canvas()->orderedItems();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items[i].id == *selected)
                return child(int(i));
        }
        return nullptr;
    }

private:
    CalendarTimelineCanvas* canvas() const { return static_cast<CalendarTimelineCanvas*>(widget()); }

    // Blocks of days no longer shown are dropped as soon as the children are asked for again.
    void forgetGoneBlocks(const QList<CalendarItem>& items) const
    {
        QSet<QString> shown;
        for (const CalendarItem& item : items)
            shown.insert(item.id);
        for (auto it = m_blocks.begin(); it != m_blocks.end();) {
            if (shown.contains(it.key())) {
                ++it;
                continue;
            }
            QAccessible::deleteAccessibleInterface(it.value());
            // erase returns the following entry, which is why the loop header does not advance the
            // iterator itself.
            it = m_blocks.erase(it);
        }
    }

    // Mutable because child() is const in Qt's interface yet fills and prunes this hash.
    mutable QHash<QString, QAccessible::Id> m_blocks;
};

QAccessibleInterface* timelineAccessibleFactory(const QString&, QObject* object)
{
    // Qt offers objects of other classes to the factory as well; null tells it to look elsewhere.
    if (auto* canvas = qobject_cast<CalendarTimelineCanvas*>(object))
        return new TimelineCanvasAccessible(canvas);
    return nullptr;
}

} // namespace

void installCalendarTimelineAccessibility()
{
    // The initialiser of a static local runs once, at the first call, so further canvases do not
    // install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(timelineAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace tarnwick
