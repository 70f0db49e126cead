#pragma once

#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Calendar/CalendarWeek.h"

#include <QWidget>
#include <functional>
#include <optional>

namespace tarnwick {

// The painted grid of the week: the hour labels down the gutter and one column per day with its hour
// lines, tiles, today's tint and now line. A press in a column that has not ended draws a new
// schedule; a click on a tile opens it; the outcome leaves through signals.
class CalendarWeekGrid final : public QWidget
{
    Q_OBJECT
public:
    using Actions = std::function<QList<CalendarAction>(const CalendarItem&)>;
    // Room above the first hour for its label, which sits across the hour's line.
    static constexpr double topInset = 6;

    explicit CalendarWeekGrid(QWidget* parent = nullptr);

    void setWeek(const QList<CalendarDay>& days, const QDateTime& now, const UserCalendar& calendar);
    void setActions(Actions actions) { m_actions = std::move(actions); }

    const QList<CalendarDay>& days() const { return m_days; }
    const CalendarWeek::Scale& scale() const { return m_scale; }
    // The column of a day in this widget's coordinates (below the inset); empty when there is no such day.
    QRectF columnRect(int index) const;
    // Where a tile sits in this widget's coordinates; empty when absent.
    QRectF tileRect(const QString& itemId) const;
    std::optional<QString> selectedId() const { return m_selected; }
    // The range being drawn, with the column it is drawn in.
    std::optional<std::pair<int, std::pair<int, int>>> drawing() const;
    // Shows a drawing in progress without a pointer (the gallery's pictures).
    void showDrawing(int column, double fromY, double toY);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void drawRequested(const QDateTime& dayStart, int startMinute, int endMinute);
    void openRequested(const tarnwick::CalendarItem& item);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PlacedTile
    {
        int column = 0;
        CalendarWeek::Tile tile; // rect in this widget's coordinates
    };

    double columnWidth() const;
    std::optional<int> columnAt(const QPointF& point) const;
    const PlacedTile* tileAt(const QPointF& point) const;
    const PlacedTile* placedWithId(const QString& id) const;
    void layOut();
    void showMenu(const CalendarItem& item, const QPoint& globalPosition);
    void selectStep(int step);
    void updateCursor(const QPointF& point);

    QList<CalendarDay> m_days;
    QDateTime m_now;
    UserCalendar m_calendar = UserCalendar::current();
    CalendarWeek::Scale m_scale;
    QList<PlacedTile> m_tiles;
    Actions m_actions;
    std::optional<QString> m_selected;

    // The press under way: the column it began in, where, and where the pointer is now.
    std::optional<int> m_pressColumn;
    std::optional<QString> m_pressTile;
    std::optional<double> m_dragFrom;
    std::optional<double> m_dragTo;
};

} // namespace tarnwick
