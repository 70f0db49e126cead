#pragma once

#include "TarnwickApp/Calendar/CalendarTimeline.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace tarnwick {

// The painted part of the day timeline: the row labels, the hour axis and the rows of blocks, the now
// marker and the drag previews. Pointer and key events become calls of the pure rules in
// CalendarTimeline; the outcome leaves through signals.
class CalendarTimelineCanvas final : public QWidget
{
    Q_OBJECT
public:
    using Draggable = std::function<std::optional<SessionSchedule>(const CalendarItem&)>;
    using Actions = std::function<QList<CalendarAction>(const CalendarItem&)>;

    explicit CalendarTimelineCanvas(QWidget* parent = nullptr);

    void setDay(const CalendarDay& day, const QDateTime& now, const CalendarEventsRow& eventsRow);
    void setDraggable(Draggable draggable) { m_draggable = std::move(draggable); }
    void setActions(Actions actions) { m_actions = std::move(actions); }

    const CalendarDay& day() const { return m_day; }
    const QDateTime& now() const { return m_now; }
    // The blocks in keyboard order: row by row, each row by start.
    QList<CalendarItem> orderedItems() const;
    std::optional<CalendarItem> itemWithId(const QString& id) const;
    // Opens the block as a click would: schedules only.
    void openItem(const QString& id);
    const std::optional<std::pair<int, int>>& drawing() const { return m_drawing; }
    const std::optional<CalendarTimeline::BlockDrag>& blockDrag() const { return m_blockDrag; }
    std::optional<QString> selectedId() const { return m_selected; }
    // Shows a drag in progress without a pointer (the gallery's pictures).
    void showDragPreview(
        std::optional<CalendarTimeline::BlockDrag> blockDrag, std::optional<std::pair<int, int>> drawing);
    // Where a block sits in this widget's coordinates (for tests and the keyboard); empty when absent.
    QRectF blockRect(const QString& itemId) const;
    // The x in this widget of a minute of the day.
    double xOfMinute(double minute) const;
    double rowTop(CalendarTimeline::Row row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

Q_SIGNALS:
    void drawRequested(int startMinute, int endMinute);
    void openRequested(const tarnwick::CalendarItem& item);
    void moveRequested(const tarnwick::SessionSchedule& schedule, const tarnwick::SessionSchedule& moved);
    void allowCalendarsRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Press
    {
        none,
        draw,
        block,
        resize,
        allowCalendars,
    };
    struct Hit
    {
        Press press = Press::none;
        std::optional<CalendarItem> item;
    };

    TimelineScale scale() const;
    QRectF blockRectIn(
        const CalendarTimeline::LaidRow& row, const CalendarItem& item, const TimelineScale& scale) const;
    double areaWidth() const;
    bool dayIsOver() const;
    Hit hitAt(const QPointF& point) const;
    QRectF messageRect() const;
    std::optional<SessionSchedule> scheduleFor(const CalendarItem& item) const;
    void showMenu(const CalendarItem& item, const QPoint& globalPosition);
    void updateCursor(const QPointF& point);
    void selectStep(int step);
    void announceSelection();

    CalendarDay m_day;
    QDateTime m_now;
    CalendarEventsRow m_eventsRow;
    QList<CalendarTimeline::LaidRow> m_rows;
    Draggable m_draggable;
    Actions m_actions;

    std::optional<std::pair<int, int>> m_drawing;
    std::optional<CalendarTimeline::BlockDrag> m_blockDrag;
    std::optional<QString> m_selected;

    Press m_press = Press::none;
    QPointF m_pressPoint;
    std::optional<CalendarItem> m_pressItem;
    std::optional<SessionSchedule> m_pressSchedule;
    bool m_dragStarted = false;
    bool m_travelled = false; // moved far enough that the press is no click
};

} // namespace tarnwick
