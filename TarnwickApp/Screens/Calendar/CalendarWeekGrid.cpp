/*
 * Paints a week as day columns under an hour scale and turns pointer and key input into requests
 * to open an item or draw a new time range. setWeek stores the days and their scale, and layOut
 * turns them into tiles in widget coordinates, which painting, hit tests, tooltips and key steps
 * all read. The tiles depend on both the days and the width, so they are laid again after either
 * changes. A left press starts one of two gestures, a click on a tile or a drag in a free column,
 * and the release sends the signal. Drag positions are measured from the top of the columns,
 * topInset below the widget's edge.
 */
#include "TarnwickApp/Screens/Calendar/CalendarWeekGrid.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Calendar/CalendarActionMenu.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace tarnwick {
namespace {

constexpr double kWeekTileRadius = 6;

// The fonts and their metrics of a tile's lines, made once per paint rather than once per line.
struct WeekTileInk
{
    explicit WeekTileInk(const Theme& theme)
        : title(CalendarPainting::font(theme, 10.5, QFont::Bold))
        , start(CalendarPainting::font(theme, 9.5, QFont::Medium))
        , status(CalendarPainting::font(theme, 9.5, QFont::Bold))
        , titleMetrics(title)
        , startMetrics(start)
        , statusMetrics(status)
    { }
    // The fonts must stay declared before the metrics: members are initialised in declaration
    // order, and each metrics object is built from its font.
    QFont title;
    QFont start;
    QFont status;
    QFontMetricsF titleMetrics;
    QFontMetricsF startMetrics;
    QFontMetricsF statusMetrics;
};

// Paints from back to front: card and tint, accent strip, text lines, border, and last the
// selection ring. CalendarWeek::tileLook decides from the item and the tile's size which of these
// parts appear.
void paintWeekTile(QPainter& painter, const QRectF& rect, const CalendarItem& item, const Theme& theme,
    const UserCalendar& calendar, const WeekTileInk& ink, bool selected)
{
    using CalendarPainting::colour;
    using CalendarPainting::withOpacity;
    const auto& ds = theme.colours.ds;
    const CalendarWeek::TileLook look = CalendarWeek::tileLook(item, rect.size());
    const QColor accent = colour(theme, CalendarItemText::accentColour(item));
    painter.save();
    painter.setOpacity(look.opacity);
    // The rounded outline is turned into lines once and drawn up to four times: flattening its curves
    // on every draw cost a crowded week much of its paint.
    QPainterPath outline;
    outline.addRoundedRect(rect, kWeekTileRadius, kWeekTileRadius);
    const QPolygonF shape = outline.toFillPolygon();
    painter.setPen(Qt::NoPen);
    const QColor tint = withOpacity(accent, look.tint);
    // Over an opaque card the blend can be worked out per channel as card * (1 - a) + tint * a.
    // With a = 0.25, a card channel of 1.0 and a tint channel of 0.2 give 0.75 + 0.05 = 0.8. A
    // translucent card lets the background through, so it needs the two separate fills below.
    if (ds.surface.card.alpha() == 255) {
        // The tint over the opaque card, mixed here and filled once.
        const double a = tint.alphaF();
        const QColor card = ds.surface.card;
        painter.setBrush(QColor::fromRgbF(float(card.redF() * (1 - a) + tint.redF() * a),
            float(card.greenF() * (1 - a) + tint.greenF() * a),
            float(card.blueF() * (1 - a) + tint.blueF() * a)));
        painter.drawPolygon(shape);
    } else {
        painter.setBrush(ds.surface.card);
        painter.drawPolygon(shape);
        painter.setBrush(tint);
        painter.drawPolygon(shape);
    }

    painter.save();
    // The strip is the whole rounded shape filled again but clipped to its left 3 pixels, so it
    // follows the tile's rounded corners.
    painter.setClipRect(QRectF(rect.left(), rect.top(), 3, rect.height()));
    painter.setBrush(accent);
    painter.drawPolygon(shape);
    if (look.showsTitle) {
        // This replaces the strip's clip, so text taller than a small tile is cut at the tile's
        // edge.
        painter.setClipRect(rect);
        // On the left, 3 pixels clear the accent strip and 4 more keep the text off it.
        const QRectF text = rect.adjusted(3 + 4, 3, -4, -3);
        double y = text.top();
        const auto line
            = [&](const QString& value, const QFont& font, const QFontMetricsF& metrics, const QColor& tone) {
                  // The title always shows (cut by the tile); further lines only where they fit.
                  if (y > text.top() && y + metrics.height() > rect.bottom() + 1)
                      return;
                  painter.setFont(font);
                  painter.setPen(tone);
                  // Drawing text at a point places its baseline there, so the ascent is added to
                  // keep the line's top at y.
                  painter.drawText(QPointF(text.left(), y + metrics.ascent()),
                      metrics.elidedText(value, Qt::ElideRight, text.width()));
                  y += metrics.height();
              };
        line(CalendarItemText::displayTitle(item), ink.title, ink.titleMetrics, ds.text.brand);
        if (look.showsStart)
            line(CalendarItemText::timeText(item.start, calendar), ink.start, ink.startMetrics,
                ds.text.secondary);
        if (look.showsStatus) {
            if (const auto label = CalendarItemText::statusLabel(item))
                line(label->resolve(), ink.status, ink.statusMetrics,
                    colour(theme, CalendarItemText::statusTextColour(item)));
        }
    }
    // Ends the clipping before the border is drawn: a pen is centred on the outline, so its outer
    // half lies beyond the tile's rectangle.
    painter.restore();

    painter.setBrush(Qt::NoBrush);
    // A live border wins over a dashed one when the look asks for both.
    if (look.liveBorder) {
        painter.setPen(QPen(ds.accent.yellow, 2));
        painter.drawPolygon(shape);
    } else if (look.dashedBorder) {
        QPen pen(withOpacity(accent, 0.5), 1);
        pen.setDashPattern({ 3, 3 });
        painter.setPen(pen);
        painter.drawPolygon(shape);
    }
    painter.restore();
    // The ring comes after the restore, so a faded tile still gets a ring at full strength. Its
    // line is 2 wide and centred 1 pixel outside the tile, so it runs from the tile's edge to 2
    // pixels beyond; the radius grows by the same 1 to keep the corners parallel.
    if (selected) {
        painter.setPen(QPen(ds.text.link, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect.adjusted(-1, -1, 1, 1), kWeekTileRadius + 1, kWeekTileRadius + 1);
    }
}

} // namespace

CalendarWeekGrid::CalendarWeekGrid(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(CalendarIds::weekGrid);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a button is held, and the cursor could not
    // change on hover.
    setMouseTracking(true);
    // The height is fixed to the size hint, which follows the hour scale, so a taller parent does
    // not stretch the hours.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(localized("Mac", "calendar.week.grid.accessible", "Week by the hour"));
}

// Replaces the whole content. The selection is kept by id, so it survives a refresh as long as its
// item still has a tile.
void CalendarWeekGrid::setWeek(
    const QList<CalendarDay>& days, const QDateTime& now, const UserCalendar& calendar)
{
    const CalendarWeek::Scale scale = CalendarWeek::scaleOf(days);
    // Compared before m_scale is overwritten. Only the scale's height affects the size hints, so
    // the parent layout is asked to measure again only when that changed.
    const bool resized = scale.height() != m_scale.height();
    m_days = days;
    m_now = now;
    m_calendar = calendar;
    m_scale = scale;
    layOut();
    if (m_selected && !placedWithId(*m_selected))
        m_selected.reset();
    if (resized)
        updateGeometry();
    update();
}

double CalendarWeekGrid::columnWidth() const
{
    // The width is always shared among seven columns, even when fewer days are set. A widget
    // narrower than the gutter gives 0 rather than a negative width.
    return std::max(0.0, (width() - CalendarWeek::gutter) / 7.0);
}

QRectF CalendarWeekGrid::columnRect(int index) const
{
    if (index < 0 || index >= m_days.size())
        return {};
    return QRectF(CalendarWeek::gutter + index * columnWidth(), topInset, columnWidth(), m_scale.height());
}

// layTiles returns rectangles relative to its day's column, and the shift by the column's corner
// makes them widget coordinates. The resulting order, day by day, is also the paint order and the
// order of the arrow keys.
void CalendarWeekGrid::layOut()
{
    m_tiles.clear();
    const double width = columnWidth();
    for (int i = 0; i < m_days.size(); ++i) {
        const QPointF origin = columnRect(i).topLeft();
        for (CalendarWeek::Tile& tile : CalendarWeek::layTiles(m_days.at(i), m_scale, width)) {
            tile.rect.translate(origin);
            m_tiles.append({ i, std::move(tile) });
        }
    }
}

QRectF CalendarWeekGrid::tileRect(const QString& itemId) const
{
    const PlacedTile* placed = placedWithId(itemId);
    return placed ? placed->tile.rect : QRectF();
}

// The pointer leads into m_tiles, so it is valid only until the next layOut.
const CalendarWeekGrid::PlacedTile* CalendarWeekGrid::placedWithId(const QString& id) const
{
    for (const PlacedTile& placed : m_tiles) {
        if (placed.tile.item.id == id)
            return &placed;
    }
    return nullptr;
}

// Looks at x alone, so points above or below the hours count too. With columns 100 wide, a point
// 250 right of the gutter gives 2.
std::optional<int> CalendarWeekGrid::columnAt(const QPointF& point) const
{
    // The gutter test must come before the cast: int() rounds towards zero and would turn a point
    // just left of the first column into 0. The width test prevents a division by zero.
    if (point.x() < CalendarWeek::gutter || columnWidth() <= 0)
        return std::nullopt;
    const int index = int((point.x() - CalendarWeek::gutter) / columnWidth());
    if (index < 0 || index >= m_days.size())
        return std::nullopt;
    return index;
}

const CalendarWeekGrid::PlacedTile* CalendarWeekGrid::tileAt(const QPointF& point) const
{
    // Later tiles are painted over earlier ones, so they take the click.
    for (auto it = m_tiles.crbegin(); it != m_tiles.crend(); ++it) {
        if (it->tile.rect.contains(point))
            return &*it;
    }
    return nullptr;
}

// The range is worked out afresh from the raw positions at each call, so the preview and a
// finished drag follow the same drawnRange rule.
std::optional<std::pair<int, std::pair<int, int>>> CalendarWeekGrid::drawing() const
{
    if (!m_pressColumn || !m_dragFrom || !m_dragTo)
        return std::nullopt;
    return std::make_pair(*m_pressColumn, CalendarWeek::drawnRange(m_scale, *m_dragFrom, *m_dragTo));
}

// Sets the same state as a press and drag would, so paintEvent needs no separate path. The y
// values count from the top of the column, without topInset.
void CalendarWeekGrid::showDrawing(int column, double fromY, double toY)
{
    m_pressColumn = column;
    m_dragFrom = fromY;
    m_dragTo = toY;
    update();
}

QSize CalendarWeekGrid::sizeHint() const
{
    return QSize(qRound(CalendarWeek::gutter + 7 * 90), qCeil(m_scale.height() + topInset) + 1);
}

QSize CalendarWeekGrid::minimumSizeHint() const
{
    return QSize(qRound(CalendarWeek::gutter + 7 * 24), qCeil(m_scale.height() + topInset) + 1);
}

// Later layers cover earlier ones: hour grid, tiles, the range being drawn, then the now line on
// top of everything.
void CalendarWeekGrid::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& ds = theme.colours.ds;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double height = m_scale.height();

    // Hour labels, each across the line at the top of its hour.
    painter.setFont(CalendarPainting::font(theme, 10, QFont::Medium));
    painter.setPen(ds.text.secondary);
    for (int hour = m_scale.fromHour; hour < m_scale.toHour; ++hour) {
        const double y = topInset + m_scale.yOfMinute(hour * 60) - 6;
        painter.drawText(QRectF(0, y, CalendarWeek::gutter - 8, m_scale.hourHeight),
            Qt::AlignRight | Qt::AlignTop, scheduleTimeText(qint64(hour) * 60));
    }

    for (int i = 0; i < m_days.size(); ++i) {
        const QRectF column = columnRect(i);
        if (m_days.at(i).isToday)
            painter.fillRect(column, CalendarPainting::withOpacity(ds.brand.indigo, 0.05));
        painter.setPen(QPen(ds.border.input, 1));
        for (int hour = m_scale.fromHour; hour < m_scale.toHour; ++hour) {
            const double y = std::round(topInset + m_scale.yOfMinute(hour * 60)) + 0.5;
            painter.drawLine(QPointF(column.left(), y), QPointF(column.right(), y));
        }
        const double x = std::round(column.left()) + 0.5;
        painter.drawLine(QPointF(x, column.top()), QPointF(x, column.top() + height));
    }

    const bool focused = hasFocus();
    const WeekTileInk ink(theme);
    // The ring shows only while the grid has focus, although m_selected is kept without it.
    for (const PlacedTile& placed : std::as_const(m_tiles))
        paintWeekTile(painter, placed.tile.rect, placed.tile.item, theme, m_calendar, ink,
            focused && m_selected == placed.tile.item.id);

    if (const auto drawn = drawing()) {
        const QRectF column = columnRect(drawn->first);
        const auto [start, end] = drawn->second;
        // Only the painted box is held within the visible hours; the label below still names the
        // unclamped times. A very short range is drawn at least 8 high so that it stays visible.
        const double top = m_scale.yOfMinute(std::clamp(start, m_scale.firstMinute(), m_scale.lastMinute()));
        const double bottom = m_scale.yOfMinute(std::clamp(end, m_scale.firstMinute(), m_scale.lastMinute()));
        const QRectF preview(
            column.left() + 3, column.top() + top, column.width() - 6, std::max(8.0, bottom - top));
        QPen pen(ds.brand.indigo, 1.5);
        // Dash lengths count in pen widths, so dividing by 1.5 gives dashes of 4 and gaps of 3
        // pixels.
        pen.setDashPattern({ 4 / 1.5, 3 / 1.5 });
        painter.setPen(pen);
        painter.setBrush(CalendarPainting::withOpacity(ds.brand.indigo, 0.18));
        painter.drawRoundedRect(preview, kWeekTileRadius, kWeekTileRadius);
        QFont label = CalendarPainting::font(theme, 10, QFont::Bold);
        const QString text = scheduleTimeText(start) + QStringLiteral(" – ") + scheduleTimeText(end);
        const QRectF textRect = preview.adjusted(4, 4, -4, -4);
        const double natural = QFontMetricsF(label).horizontalAdvance(text);
        // A label that is too wide shrinks to fit, but not below 70 percent. At a natural width of
        // 100, room for 80 gives a factor of 0.8, while room for 50 stops at 0.7 and the rest is
        // elided.
        if (natural > textRect.width() && natural > 0) {
            const double shrink = std::max(0.7, textRect.width() / natural);
            // A font is sized in points or in pixels, and the unit not in use reads -1, so the one
            // that is set must be scaled.
            if (label.pointSizeF() > 0)
                label.setPointSizeF(label.pointSizeF() * shrink);
            else
                label.setPixelSize(std::max(1, qRound(label.pixelSize() * shrink)));
        }
        painter.setFont(label);
        painter.setPen(ds.text.link);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
            QFontMetricsF(label).elidedText(text, Qt::ElideRight, textRect.width()));
    }

    for (int i = 0; i < m_days.size(); ++i) {
        const auto y = CalendarWeek::nowLineY(m_days.at(i), m_scale, m_now);
        if (!y)
            continue;
        const QRectF column = columnRect(i);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ds.status.errorSolid);
        const double at = column.top() + *y;
        // The dot, 7 across, and the line, 1.5 thick, are both centred on the same y, hence the
        // offsets of 3.5 and 0.75.
        painter.drawEllipse(QRectF(column.left(), at - 3.5, 7, 7));
        painter.fillRect(QRectF(column.left() + 7, at - 0.75, column.width() - 7, 1.5), ds.status.errorSolid);
    }
}

void CalendarWeekGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPointF point = event->position();
    // Tiles are tested before columns, so a press on a tile never starts a drawing.
    if (const PlacedTile* placed = tileAt(point)) {
        m_pressTile = placed->tile.item.id;
        m_selected = placed->tile.item.id;
        update();
        return;
    }
    const auto column = columnAt(point);
    if (!column || !CalendarWeek::acceptsDrawing(m_days.at(*column), m_now))
        return;
    m_pressColumn = column;
    // Both ends start at the same point, so drawing() has a value at once and the preview appears
    // before the pointer moves.
    m_dragFrom = point.y() - topInset;
    m_dragTo = point.y() - topInset;
    update();
}

void CalendarWeekGrid::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = event->position();
    // Only y is followed. The drag stays in the column where it began, even if the pointer wanders
    // into another day.
    if (m_pressColumn && m_dragFrom) {
        m_dragTo = point.y() - topInset;
        update();
        return;
    }
    updateCursor(point);
}

void CalendarWeekGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPointF point = event->position();
    if (m_pressTile) {
        const QString id = *m_pressTile;
        m_pressTile.reset();
        const PlacedTile* placed = tileAt(point);
        // The item opens only if the release lands on the tile that was pressed. Ids are compared
        // because the tiles may have been laid again between press and release.
        if (placed && placed->tile.item.id == id)
            Q_EMIT openRequested(placed->tile.item);
        return;
    }
    if (!m_pressColumn || !m_dragFrom)
        return;
    const int column = *m_pressColumn;
    const double from = *m_dragFrom;
    // The drag state is cleared before the signal goes out, so a receiver that calls back into the
    // grid finds no drawing in progress.
    m_pressColumn.reset();
    m_dragFrom.reset();
    m_dragTo.reset();
    update();
    // setWeek may have put in fewer days during the drag, leaving the remembered column without a
    // day.
    if (column >= m_days.size())
        return;
    const double to = point.y() - topInset;
    // A movement shorter than clickSlop counts as a click, and its range comes from the pressed
    // point alone.
    const auto [start, end] = std::abs(to - from) < CalendarWeek::clickSlop
        ? CalendarWeek::clickedRange(m_scale, from)
        : CalendarWeek::drawnRange(m_scale, from, to);
    Q_EMIT drawRequested(m_days.at(column).start, start, end);
}

// Checks tiles before columns, in the same order as a press, so the cross appears only where a
// press would start a drawing.
void CalendarWeekGrid::updateCursor(const QPointF& point)
{
    if (const PlacedTile* placed = tileAt(point)) {
        if (placed->tile.item.kind == CalendarItem::Kind::schedule)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        return;
    }
    const auto column = columnAt(point);
    if (column && CalendarWeek::acceptsDrawing(m_days.at(*column), m_now))
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

// Moves the selection through the tiles without wrapping. With five tiles and none selected, a
// step of 1 picks index 0 and a step of -1 picks index 4; from index 4 a further step forward
// stays there.
void CalendarWeekGrid::selectStep(int step)
{
    if (m_tiles.isEmpty()) {
        m_selected.reset();
        return;
    }
    int index = -1;
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_selected && m_tiles.at(i).tile.item.id == *m_selected)
            index = i;
    }
    if (index < 0)
        index = step > 0 ? 0 : int(m_tiles.size()) - 1;
    else
        index = std::clamp(index + step, 0, int(m_tiles.size()) - 1);
    m_selected = m_tiles.at(index).tile.item.id;
    update();
}

void CalendarWeekGrid::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        selectStep(1);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        selectStep(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_selected) {
            if (const PlacedTile* placed = placedWithId(*m_selected))
                Q_EMIT openRequested(placed->tile.item);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CalendarWeekGrid::showMenu(const CalendarItem& item, const QPoint& globalPosition)
{
    showCalendarActionMenu(this, m_actions ? m_actions(item) : QList<CalendarAction>(), globalPosition);
}

void CalendarWeekGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const PlacedTile* placed = nullptr;
    QPoint at = event->globalPos();
    // A menu asked for by key belongs to the selected tile and opens at its centre, as the pointer
    // may be anywhere. Otherwise the tile under the pointer counts, and the selection is left
    // alone.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (m_selected)
            placed = placedWithId(*m_selected);
        if (placed)
            at = mapToGlobal(placed->tile.rect.center().toPoint());
    } else {
        placed = tileAt(event->pos());
    }
    if (placed) {
        // A copy, so the menu does not depend on m_tiles, which a new week or a resize replaces.
        const CalendarItem item = placed->tile.item;
        showMenu(item, at);
    }
}

bool CalendarWeekGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString text;
        if (const PlacedTile* placed = tileAt(help->pos()))
            text = CalendarItemText::summaryText(placed->tile.item, m_now);
        else if (const auto column = columnAt(help->pos());
                 column && CalendarWeek::acceptsDrawing(m_days.at(*column), m_now))
            text = localized("Mac", "calendar.timeline.draw.help", "Drag to make a schedule");
        // With nothing to say here, a tooltip still showing from an earlier spot has to be taken
        // down.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainToolTip(text), this);
        return true;
    }
    return QWidget::event(event);
}

// Column widths follow the widget's width, so the stored tile rectangles must be laid again or
// clicks and painting would use the old places.
void CalendarWeekGrid::resizeEvent(QResizeEvent* event)
{
    layOut();
    QWidget::resizeEvent(event);
}

void CalendarWeekGrid::focusInEvent(QFocusEvent* event)
{
    // Focus that arrives by keyboard selects the first tile, so the arrow keys have a visible
    // start. Focus by mouse is left out because the press picks the tile itself.
    if (!m_selected && event->reason() != Qt::MouseFocusReason)
        selectStep(1);
    update();
    QWidget::focusInEvent(event);
}

void CalendarWeekGrid::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void CalendarWeekGrid::changeEvent(QEvent* event)
{
    // Colours and texts are looked up while painting, so a repaint is enough and the tiles need no
    // new layout.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tarnwick
