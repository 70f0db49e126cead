/*
 * Paints one calendar day as rows of blocks along an hour scale and turns mouse and keyboard input
 * into requests. setDay lays out the rows, and painting, hit testing, tooltips and accessibility
 * all read them; blockRectIn alone decides where a block sits, running drag included. A press
 * records what was hit, moves update a preview, and the release emits a signal to open, move or
 * draw. The handlers do not change the day themselves: a result shows once setDay is called with
 * new data.
 */
#include "TarnwickApp/Screens/Calendar/CalendarTimelineCanvas.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Screens/Calendar/CalendarActionMenu.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"
#include "TarnwickApp/Screens/Calendar/CalendarTimelineAccessible.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickCore/PictureCacheDrop.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHash>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <cmath>

namespace tarnwick {
namespace {

using namespace CalendarTimeline;
using CalendarPainting::withOpacity;
using TimelineStatus = CalendarItem::Status;

constexpr double kBlockRadius = 10;
// Width of the strip at a block's right edge where a press resizes instead of moving.
constexpr double kResizeStrip = 10;

// Muted items are painted with a fainter fill, a dashed outline and reduced opacity.
bool isMuted(const CalendarItem& item)
{
    return item.status == TimelineStatus::notStarted || item.status == TimelineStatus::missed
        || item.status == TimelineStatus::skipped;
}

QSizeF textSize(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return { metrics.horizontalAdvance(text), metrics.height() };
}

// A pill of text on a filled capsule with its top-left corner at `origin`.
void paintPill(QPainter& painter, const QPointF& origin, const QString& text, const QFont& font,
    const QColor& ink, const QColor& fill, double horizontal, double vertical)
{
    const QSizeF size = textSize(font, text);
    // Half the height as corner radius gives round ends. Text of 40 by 14 with 6 of padding each
    // way makes a pill of 52 by 26 with a radius of 13.
    const QRectF pill(origin, QSizeF(size.width() + 2 * horizontal, size.height() + 2 * vertical));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(ink);
    painter.setFont(font);
    painter.drawText(pill, Qt::AlignCenter, text);
}

// What one block needs for one paint. The item is held by reference, so a look must not outlive
// the rows or the local item it was made from.
struct BlockLook
{
    const CalendarItem& item;
    QRectF rect;
    std::optional<QString> preview;
    bool focused = false;
};

// The fonts and metrics every block of one paint shares, made once per paint.
struct BlockFonts
{
    explicit BlockFonts(const Theme& theme)
        : eventTitle(CalendarPainting::font(theme, 11.5, QFont::DemiBold))
        , title(CalendarPainting::font(theme, 12.5, QFont::Bold))
        , line(CalendarPainting::font(theme, 11, QFont::DemiBold))
        , previewLine(CalendarPainting::font(theme, 11, QFont::Bold))
        , eventTitleMetrics(eventTitle)
        , titleMetrics(title)
        , lineMetrics(line)
        , previewMetrics(previewLine)
    { }
    // The fonts must stay declared before the metrics: members are initialised in order of
    // declaration, and the metrics are built from the fonts.
    QFont eventTitle, title, line, previewLine;
    QFontMetricsF eventTitleMetrics, titleMetrics, lineMetrics, previewMetrics;
};

// One line of text, cut to `width`, its box's top-left corner at `topLeft`, centred in `boxHeight`.
void paintLine(QPainter& painter, const QFont& font, const QFontMetricsF& metrics, const QPointF& topLeft,
    double boxHeight, double width, const QString& text)
{
    // In a narrow block the padding and the tile can use up the whole width, which leaves zero or
    // less for the text.
    if (width <= 0)
        return;
    painter.setFont(font);
    // Drawing at a point places the baseline there, not the top. With top 10, box height 18, text
    // height 14 and ascent 11 the baseline is 10 + 2 + 11 = 23.
    const double baseline = topLeft.y() + (boxHeight - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPointF(topLeft.x(), baseline), metrics.elidedText(text, Qt::ElideRight, width));
}

// The block's fill, accent bar and outline, drawn once per look and size and then reused: a day repaints
// hundreds of blocks that share a handful of looks, and antialiased shapes are the costly part of a paint.
struct BlockShape
{
    // In logical pixels; the image itself is larger by `ratio`. Whatever changes the drawn pixels
    // must be a field here, or two different looks would share one picture.
    QSize size;
    QRgb fill;
    QRgb bar; // transparent: none
    QRgb outline;
    double lineWidth;
    bool dashed;
    qreal ratio;

    bool operator==(const BlockShape&) const = default;
};

size_t qHash(const BlockShape& shape, size_t seed = 0)
{
    // Covers the same fields as the comparison above. The comparison picks up a new field by
    // itself, this list does not.
    return qHashMulti(seed, shape.size.width(), shape.size.height(), shape.fill, shape.bar, shape.outline,
        shape.lineWidth, shape.dashed, shape.ratio);
}

// Returns the cached picture for a shape, drawing it on the first request. The reference points
// into the cache, so use it before the next call, which may clear the cache or move its entries.
const QImage& blockShapeImage(const BlockShape& shape)
{
    static QHash<BlockShape, QImage> cache;
    // Declared after the cache, so at exit it is destroyed first and its callback does not outlive
    // the hash it clears.
    static const PictureCacheDrop drop([] { cache.clear(); });
    if (const auto found = cache.constFind(shape); found != cache.constEnd())
        return *found;
    // Keeps memory bounded, since resizing the window or dragging an edge produces new sizes all
    // the time. The cache is emptied as a whole and fills again from the blocks still painted.
    if (cache.size() > 512)
        cache.clear();
    QImage image(shape.size * shape.ratio, QImage::Format_ARGB32_Premultiplied);
    // Must be set before the painter starts, so that the drawing below can use logical
    // coordinates. A shape of 100 by 40 at ratio 2 has 200 by 80 pixels but is still drawn as 100
    // by 40.
    image.setDevicePixelRatio(shape.ratio);
    // A new QImage holds uninitialised memory, and the corners outside the rounded shape are not
    // painted over.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(QPointF(0, 0), QSizeF(shape.size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(shape.fill));
    painter.drawRoundedRect(rect, kBlockRadius, kBlockRadius);
    if (qAlpha(shape.bar) != 0) {
        const double inset = 6;
        painter.setBrush(QColor::fromRgba(shape.bar));
        painter.drawRoundedRect(QRectF(3, inset, 4, rect.height() - 2 * inset), 2, 2);
    }
    QPen pen(QColor::fromRgba(shape.outline), shape.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (shape.dashed)
        pen.setDashPattern({ 4.0, 3.0 });
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Centred on the edge as on the block; the outer half falls outside the image, as a clip would cut it.
    painter.drawRoundedRect(rect, kBlockRadius, kBlockRadius);
    // Painting has to end before the image is copied into the cache.
    painter.end();
    return *cache.insert(shape, image);
}

// `over` at `opacity` laid on the opaque `under`.
QColor blockComposite(const QColor& under, const QColor& over, double opacity)
{
    // With an opaque `over` at opacity 0.16, a red of 255 on a red of 200 gives 40.8 + 168 = about
    // 209. The result takes its alpha from `under`.
    const double a = over.alphaF() * opacity;
    return QColor::fromRgbF(float(over.redF() * a + under.redF() * (1 - a)),
        float(over.greenF() * a + under.greenF() * (1 - a)),
        float(over.blueF() * a + under.blueF() * (1 - a)), under.alphaF());
}

// Paints one block from back to front: the cached shape, then title and second line or a lone
// tile, then the preview or focus outline, and last the pill with the preview text if the block
// has no room for it.
void paintBlock(QPainter& painter, const BlockLook& look, const Theme& theme, const BlockFonts& fonts,
    const UserCalendar& calendar)
{
    const CalendarItem& item = look.item;
    const QRectF rect = look.rect;
    const bool event = item.kind == CalendarItem::Kind::event;
    const bool muted = isMuted(item);
    const bool liveLock = item.status == TimelineStatus::live && !event;
    // Events need less width than other items because they have no tile in front of the title.
    const bool showsText = rect.width() >= (event ? 30 : 50);
    const QColor tint = CalendarPainting::colour(theme, CalendarItemText::accentColour(item));
    const auto& ds = theme.colours.ds;

    // The width test comes first on purpose: below 22 a block shows neither text nor tile, so even
    // a muted one gets the strong fill to stay visible.
    double fill = 0.10;
    if (rect.width() < 22)
        fill = 0.5;
    else if (muted)
        fill = 0.05;
    else if (item.status == TimelineStatus::upcoming || item.status == TimelineStatus::live)
        fill = 0.16;
    painter.save();
    painter.setOpacity(muted ? 0.8 : 1.0);
    // Position and size are rounded to whole logical pixels, so blocks that differ only by
    // fractions share a cached picture: widths of 79.8 and 80.2 both become 80.
    const QPointF origin(std::round(rect.left()), std::round(rect.top()));
    // The tint is mixed with the card colour beforehand, so the fill is stored as one finished
    // colour. A fully transparent bar tells blockShapeImage to leave the bar out.
    const BlockShape shape { QSize(int(std::round(rect.width())), int(std::round(rect.height()))),
        blockComposite(ds.surface.card, tint, fill).rgba(),
        showsText ? withOpacity(tint, muted ? 0.35 : 1.0).rgba() : QColor(Qt::transparent).rgba(),
        (liveLock ? ds.accent.yellow : withOpacity(tint, muted ? 0.45 : 0.30)).rgba(), liveLock ? 2.5 : 1.0,
        muted && !liveLock, painter.device() ? painter.device()->devicePixelRatioF() : 1.0 };
    painter.drawImage(origin, blockShapeImage(shape));
    painter.setPen(Qt::NoPen);

    if (showsText) {
        // The text stays inside the padding, so a rectangular clip keeps it within the rounded block.
        painter.save();
        painter.setClipRect(rect);

        const double top = rect.top() + (event ? 7 : 6);
        double x = rect.left() + 11;
        const QFontMetricsF& titleMetrics = event ? fonts.eventTitleMetrics : fonts.titleMetrics;
        // At least as high as the 18 pixel tile, so tile and title share a centre line. With a
        // title 22 high the tile moves down by (22 - 18) / 2 = 2.
        const double titleHeight = std::max(event ? 0.0 : 18.0, titleMetrics.height());
        if (!event) {
            CalendarPainting::paintTile(
                painter, QRectF(x, top + (titleHeight - 18) / 2, 18, 18), item, theme);
            x += 18 + theme.spacing.xsPlus;
        }
        painter.setPen(ds.text.brand);
        paintLine(painter, event ? fonts.eventTitle : fonts.title, titleMetrics, QPointF(x, top), titleHeight,
            rect.right() - 6 - x, CalendarItemText::displayTitle(item));
        // Below this height there is no room for a second line; a drag preview then goes into the
        // pill further down.
        if (rect.height() >= 38) {
            const bool preview = look.preview.has_value();
            painter.setPen(preview ? ds.text.link : ds.text.secondary);
            paintLine(painter, preview ? fonts.previewLine : fonts.line,
                preview ? fonts.previewMetrics : fonts.lineMetrics,
                QPointF(rect.left() + 11, top + titleHeight + theme.spacing.xxs), fonts.lineMetrics.height(),
                rect.width() - 17, preview ? *look.preview : CalendarItemText::timeRangeText(item, calendar));
        }
        // Ends the clip, since the outline and the pill below reach outside the block.
        painter.restore();
    } else if (rect.width() >= 22) {
        // The tile leaves 3 pixels free on either side until it reaches full size: a width of 22
        // gives 16, and from 24 on it stays 18.
        const double side = std::min(rect.width() - 6, 18.0);
        // Capped at 30 so that in a tall block the tile sits near the top, where the titles of
        // wider blocks are, and not in the middle.
        const double frameHeight = std::min(30.0, rect.height());
        CalendarPainting::paintTile(painter,
            QRectF(rect.center().x() - side / 2, rect.top() + (frameHeight - side) / 2, side, side), item,
            theme);
    }

    painter.setBrush(Qt::NoBrush);
    // A preview takes precedence over focus, so a dragged block gets the drag colour.
    if (look.preview || look.focused) {
        painter.setPen(QPen(look.preview ? ds.brand.indigo : ds.border.focus, 2.5));
        painter.drawRoundedRect(rect, kBlockRadius, kBlockRadius);
    }
    // Exactly the cases in which the second line was not drawn, so the preview text appears once.
    // The pill starts 24 pixels above the block.
    if (look.preview && (!showsText || rect.height() < 38)) {
        paintPill(painter, rect.topLeft() + QPointF(0, -24), *look.preview, fonts.previewLine,
            ds.text.onBrand, ds.brand.indigo, theme.padding.xsPlus, theme.padding.xxs);
    }
    painter.restore();
}

} // namespace

CalendarTimelineCanvas::CalendarTimelineCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(CalendarIds::timelineCanvas);
    // Without tracking, Qt sends move events only while a button is down, and the hover cursor
    // would not change.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The height comes from the rows and is set in setDay; only the width follows the layout.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    installCalendarTimelineAccessibility();
}

void CalendarTimelineCanvas::setDay(
    const CalendarDay& day, const QDateTime& now, const CalendarEventsRow& eventsRow)
{
    // Measured before the rows are replaced, to tell further down whether the height has changed.
    const double oldHeight = CalendarTimeline::height(m_rows);
    m_day = day;
    m_now = now;
    m_eventsRow = eventsRow;
    m_rows = layRows(day, eventsRow);
    // The selection is kept by id across a refresh and dropped only when its item is no longer in
    // the rows.
    if (m_selected && !itemWithId(*m_selected))
        m_selected.reset();
    // Fixing the height makes the surrounding layout work again, so a refresh that keeps the
    // height skips it.
    if (CalendarTimeline::height(m_rows) != oldHeight) {
        setFixedHeight(int(std::ceil(CalendarTimeline::height(m_rows))));
        updateGeometry();
    }
    // Children are numbered by position, so new rows can change what a number means; assistive
    // technology is told to ask again.
    if (QAccessible::isActive()) {
        QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    update();
}

// Replaces both previews at once, so passing two empty values clears whatever was shown.
void CalendarTimelineCanvas::showDragPreview(
    std::optional<BlockDrag> blockDrag, std::optional<std::pair<int, int>> drawing)
{
    m_blockDrag = std::move(blockDrag);
    m_drawing = drawing;
    update();
}

QSize CalendarTimelineCanvas::sizeHint() const
{
    return { 720, int(std::ceil(CalendarTimeline::height(m_rows))) };
}

QSize CalendarTimelineCanvas::minimumSizeHint() const
{
    return { int(labelColumnWidth) + 120, int(std::ceil(CalendarTimeline::height(m_rows))) };
}

double CalendarTimelineCanvas::areaWidth() const
{
    // The widget can be narrower than the label column; the area is then empty instead of
    // negative.
    return std::max(0.0, width() - labelColumnWidth);
}

TimelineScale CalendarTimelineCanvas::scale() const
{
    // Worked out afresh on each call from the day and the present width, so a resize leaves no
    // stale scale behind.
    return TimelineScale::of(m_day, areaWidth());
}

bool CalendarTimelineCanvas::dayIsOver() const
{
    // Compares with the time last given to setDay, not with the clock.
    return m_day.end <= m_now;
}

double CalendarTimelineCanvas::xOfMinute(double minute) const
{
    return labelColumnWidth + scale().xForMinute(minute);
}

double CalendarTimelineCanvas::rowTop(Row row) const
{
    for (const LaidRow& laid : m_rows) {
        if (laid.row == row)
            return laid.top;
    }
    // Negative means the row is not laid out; messageRect relies on this.
    return -1;
}

// Gives the schedule behind an item if it may be dragged now. It is empty once the day is over,
// without an m_draggable callback, or when the callback declines. Hit testing, cursor, tooltip and
// press all ask here, so they agree on what can be dragged.
std::optional<SessionSchedule> CalendarTimelineCanvas::scheduleFor(const CalendarItem& item) const
{
    if (dayIsOver() || !m_draggable)
        return std::nullopt;
    return m_draggable(item);
}

QRectF CalendarTimelineCanvas::blockRectIn(
    const LaidRow& row, const CalendarItem& item, const TimelineScale& s) const
{
    const auto [x, w] = blockSpan(m_day, item, s);
    double dx = 0;
    double dw = 0;
    if (m_blockDrag && m_blockDrag->id == item.id) {
        // Turns the dragged minutes into pixels: at 60 pixels an hour, a delta of 30 shifts by 30.
        // A move changes the left edge and keeps the width, while a resize keeps the left edge and
        // changes the width.
        const double shift = s.hourWidth() * m_blockDrag->delta / 60.0;
        (m_blockDrag->mode == DragMode::move ? dx : dw) = shift;
    }
    const RowMetrics m = metrics(row.row);
    // The minimum of 12 keeps a very short block, or one shrunk by a resize, visible and within
    // reach of the mouse.
    return { labelColumnWidth + x + dx, row.top + 2 + item.lane * m.laneHeight, std::max(12.0, w + dw),
        m.blockHeight };
}

QRectF CalendarTimelineCanvas::blockRect(const QString& itemId) const
{
    const TimelineScale s = scale();
    for (const LaidRow& row : m_rows) {
        for (const CalendarItem& item : row.items) {
            if (item.id == itemId)
                return blockRectIn(row, item, s);
        }
    }
    // An unknown id gives an empty rectangle, which contains no point.
    return {};
}

QRectF CalendarTimelineCanvas::messageRect() const
{
    const QString message = eventsRowMessage(m_eventsRow);
    const double top = rowTop(Row::events);
    // The message stands in an events row without events. Otherwise the rectangle is empty, so a
    // press or release cannot land on it.
    if (message.isEmpty() || top < 0 || !m_day.events.isEmpty())
        return {};
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QSizeF size = textSize(theme.typography.font(FontStyleToken::captionStrong), message);
    return { labelColumnWidth + 8, top + (metrics(Row::events).minimumHeight - size.height()) / 2,
        size.width(), size.height() };
}

QList<CalendarItem> CalendarTimelineCanvas::orderedItems() const
{
    // Row after row, in layout order. Arrow keys step through this order and accessible children
    // are numbered by it, so both must keep using this list.
    QList<CalendarItem> items;
    for (const LaidRow& row : m_rows)
        items += row.items;
    return items;
}

std::optional<CalendarItem> CalendarTimelineCanvas::itemWithId(const QString& id) const
{
    for (const LaidRow& row : m_rows) {
        for (const CalendarItem& item : row.items) {
            // Returns a copy, so the caller's item stays usable when setDay replaces the rows.
            if (item.id == id)
                return item;
        }
    }
    return std::nullopt;
}

// Finds what lies under a point, with blocks first, then the events message, then free space in
// the schedules row. The order matters because a block lies on top of the row in which a new
// schedule could be drawn.
CalendarTimelineCanvas::Hit CalendarTimelineCanvas::hitAt(const QPointF& point) const
{
    const TimelineScale s = scale();
    for (const LaidRow& row : m_rows) {
        for (const CalendarItem& item : row.items) {
            const QRectF rect = blockRectIn(row, item, s);
            if (!rect.contains(point))
                continue;
            // Only a draggable block has the strip. With the right edge at 200 it starts at 190; a
            // block of the minimum width 12 leaves 2 pixels on its left for moving.
            if (scheduleFor(item) && point.x() >= rect.right() - kResizeStrip)
                return { Press::resize, item };
            return { Press::block, item };
        }
    }
    if (messageRect().contains(point))
        return { Press::allowCalendars, std::nullopt };
    for (const LaidRow& row : m_rows) {
        // The lower bound counts and the upper does not, so a point on the border between two rows
        // belongs to one of them only. Nothing can be drawn in the label column or on a day that
        // is over.
        if (row.row == Row::schedules && !dayIsOver() && point.x() >= labelColumnWidth && point.y() >= row.top
            && point.y() < row.top + row.height)
            return { Press::draw, std::nullopt };
    }
    return {};
}

// Paints from back to front: labels, shading and hour lines, hour labels, hints, blocks, the
// dragged block, the range being drawn and the current time. Later parts cover earlier ones, so
// the order of the steps is what is seen.
void CalendarTimelineCanvas::paintEvent(QPaintEvent* event)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& ds = theme.colours.ds;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double H = CalendarTimeline::height(m_rows);
    const double W = areaWidth();
    const TimelineScale s = scale();

    // Row labels.
    const QFont labelFont = CalendarPainting::font(theme, 9.5, QFont::Bold, 0.7);
    painter.setFont(labelFont);
    for (const LaidRow& row : m_rows) {
        painter.fillRect(QRectF(0, row.top, labelColumnWidth, 1), ds.border.input);
        // Sets the label near the middle of low rows and near the top of high ones: a row height
        // of 20 gives 6, 40 gives 14 and 100 gives 16.
        const double pad = std::min(16.0, std::max(6.0, row.height / 2 - 6));
        painter.setPen(ds.text.secondary);
        painter.drawText(QRectF(0, row.top + pad, labelColumnWidth, row.height - pad),
            Qt::AlignLeft | Qt::AlignTop, rowLabel(row.row));
    }

    // From here x = 0 is the start of the hour area. Block rectangles already include the label
    // column, so the shift is undone before the blocks and made again after them.
    painter.translate(labelColumnWidth, 0);
    // Tints the hours before 7 and from 22 on. This loop stops before endHour, while the line loop
    // below includes it to close the last hour.
    for (int h = m_day.firstHour; h < m_day.endHour; ++h) {
        if (h < 7 || h >= 22)
            painter.fillRect(QRectF(s.xForMinute(60.0 * h), axisHeight, s.hourWidth(), H - axisHeight),
                withOpacity(ds.brand.indigo, 0.05));
    }
    // Hairlines, drawn as one batch of crisp lines (tall filled rectangles cost far more).
    QVector<QLineF> hourLines;
    for (int h = m_day.firstHour; h <= m_day.endHour; ++h) {
        // The half pixel centres a line one pixel wide on its pixel. The limit keeps the last line
        // inside: with W = 720, an hour at 720 is drawn at 719.5.
        const double x = std::floor(std::min(W - 1, s.xForMinute(60.0 * h))) + 0.5;
        hourLines.append(QLineF(x, axisHeight, x, H - 1));
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ds.border.input, 0));
    painter.drawLines(hourLines);
    painter.restore();
    for (const LaidRow& row : m_rows)
        painter.fillRect(QRectF(0, row.top, W, 1), ds.border.input);

    const UserCalendar calendar = UserCalendar::current();
    // -1 matches no hour, so on other days no label is highlighted.
    const int currentHour = m_day.isToday ? m_now.toTimeZone(calendar.timeZone).time().hour() : -1;
    for (int hour : labelledHours(m_day, s, m_now, calendar)) {
        const bool highlighted = hour == currentHour;
        // The font must be set before the text is measured, because the size is taken from the
        // painter's font.
        painter.setFont(CalendarPainting::font(theme, 10.5, highlighted ? QFont::Bold : QFont::DemiBold));
        painter.setPen(highlighted          ? ds.text.link
                : (hour >= 7 && hour <= 21) ? ds.text.secondary
                                            : ds.text.tertiary);
        const QString text = hourLabelText(hour, s);
        const QSizeF size = textSize(painter.font(), text);
        painter.drawText(QRectF(QPointF(s.xForMinute(60.0 * hour) + 4, 4), size), Qt::AlignLeft, text);
    }

    // Row contents: hints of empty rows, then the blocks with the dragged one on top.
    const QFont hintFont = theme.typography.font(FontStyleToken::captionStrong);
    painter.setFont(hintFont);
    for (const LaidRow& row : m_rows) {
        if (!row.items.isEmpty())
            continue;
        const QString message = row.row == Row::events ? eventsRowMessage(m_eventsRow) : QString();
        // Only the events row can carry a message, which replaces the hint and is painted in the
        // link colour because a click on it is handled.
        const QString text = message.isEmpty() ? rowHint(row.row, m_day, m_now, m_eventsRow) : message;
        const double width = std::max(W - 16, 0.0);
        painter.setPen(message.isEmpty() ? ds.text.tertiary : ds.text.link);
        painter.drawText(QRectF(8, row.top, width, row.height), Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(hintFont).elidedText(text, Qt::ElideRight, width));
    }
    painter.translate(-labelColumnWidth, 0);
    const BlockFonts fonts(theme);
    const CalendarItem* raised = nullptr;
    QRectF raisedRect;
    // In widget coordinates, like the block rectangles now that the shift is undone; blocks
    // outside it are skipped.
    const QRectF dirty = event->rect();
    for (const LaidRow& row : m_rows) {
        for (const CalendarItem& item : row.items) {
            const QRectF rect = blockRectIn(row, item, s);
            if (m_blockDrag && m_blockDrag->id == item.id) {
                // Held back so that it is painted over its neighbours. The pointer leads into
                // m_rows, which does not change during a paint.
                raised = &item;
                raisedRect = rect;
                continue;
            }
            if (rect.intersects(dirty))
                paintBlock(painter, { item, rect, std::nullopt, hasFocus() && m_selected == item.id }, theme,
                    fonts, calendar);
        }
    }
    if (raised) {
        // Painted without the test against the dirty area, since its preview pill can lie above
        // the rectangle.
        paintBlock(painter,
            { *raised, raisedRect, blockDragPreview(m_day, *raised, m_blockDrag->mode, m_blockDrag->delta),
                false },
            theme, fonts, calendar);
    }
    painter.translate(labelColumnWidth, 0);

    if (m_drawing) {
        const double top = rowTop(Row::schedules);
        double rowHeight = metrics(Row::schedules).minimumHeight;
        for (const LaidRow& row : m_rows) {
            if (row.row == Row::schedules)
                rowHeight = row.height;
        }
        const double x = s.xForMinute(m_drawing->first);
        // At least 14 wide, so that a drag that has only just begun already shows.
        const QRectF rect(x, top + 2, std::max(14.0, s.xForMinute(m_drawing->second) - x), rowHeight - 4);
        QPen pen(ds.brand.indigo, 1.5);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        // Qt counts dashes in pen widths, so dividing by the width of 1.5 gives dashes of 5 and
        // gaps of 3 pixels.
        pen.setDashPattern({ 5.0 / 1.5, 3.0 / 1.5 });
        painter.setPen(pen);
        painter.setBrush(withOpacity(ds.brand.indigo, 0.12));
        painter.drawRoundedRect(rect, 9, 9);
        paintPill(painter, rect.topLeft(), rangeText(m_drawing->first, m_drawing->second),
            CalendarPainting::font(theme, 11.5, QFont::Bold), ds.text.link,
            withOpacity(ds.surface.card, 0.85), 6, 6);
    }

    if (m_day.isToday) {
        // Comes last so that no block covers the line. It starts at 18, in the axis area, and its
        // time pill is painted over the upper end.
        const double x = s.xForDate(m_now);
        painter.fillRect(QRectF(x - 1, 18, 2, H - 18), ds.status.errorSolid);
        paintPill(painter, QPointF(nowLabelX(s, m_now), 2), CalendarItemText::timeText(m_now, calendar),
            CalendarPainting::font(theme, 10, QFont::Bold), ds.text.onBrand, ds.status.errorSolid,
            theme.padding.xsPlus, theme.padding.xxs);
    }
}

// Records what was pressed and where; the move and release handlers work from this record and do
// not test again what was hit.
void CalendarTimelineCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Hit hit = hitAt(event->position());
    m_press = hit.press;
    m_pressPoint = event->position();
    m_pressItem = hit.item;
    // Taken at the press, so the drag is applied to the schedule as it was then, even if setDay
    // brings new rows in the meantime.
    m_pressSchedule = hit.item ? scheduleFor(*hit.item) : std::nullopt;
    m_dragStarted = false;
    m_travelled = false;
    // A press selects the block at once, whether or not it can be dragged or opened.
    if (hit.item) {
        m_selected = hit.item->id;
        update();
    }
    if (hit.press == Press::block && m_pressSchedule)
        setCursor(Qt::ClosedHandCursor);
}

void CalendarTimelineCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Without the left button, or after a press on nothing, a move is only hovering.
    if (!(event->buttons() & Qt::LeftButton) || m_press == Press::none) {
        updateCursor(event->position());
        return;
    }
    const QPointF travel = event->position() - m_pressPoint;
    const double dx = travel.x();
    // Stays set even if the pointer comes back, so a press that wandered off does not count as a
    // click on release.
    if (std::hypot(travel.x(), travel.y()) >= moveThreshold)
        m_travelled = true;
    const TimelineScale s = scale();
    switch (m_press) {
    case Press::draw:
        // Only sideways travel counts, because the range is a span of time; smaller movements
        // still pass as a click.
        if (std::abs(dx) > clickSlop) {
            m_drawing = drawnRange(s.minuteAtX(m_pressPoint.x() - labelColumnWidth),
                s.minuteAtX(event->position().x() - labelColumnWidth));
            update();
        }
        break;
    case Press::block:
    case Press::resize: {
        if (!m_pressSchedule || !m_pressItem)
            break;
        const bool resize = m_press == Press::resize;
        const double threshold = resize ? resizeThreshold : moveThreshold;
        // The threshold has to be passed once only. After that the block follows the pointer, even
        // back to where it started.
        if (!m_dragStarted && std::hypot(travel.x(), travel.y()) >= threshold)
            m_dragStarted = true;
        if (m_dragStarted) {
            // The delta is measured from the press point each time and not added up from step to
            // step, so rounding errors do not build up.
            m_blockDrag = BlockDrag { m_pressItem->id, resize ? DragMode::resize : DragMode::move,
                s.minutesForWidth(dx) };
            update();
        }
        break;
    }
    case Press::allowCalendars:
    case Press::none:
        break;
    }
}

void CalendarTimelineCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_press == Press::none) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The press state is taken out and cleared before a signal is emitted, so a slot that opens a
    // dialog or replaces the day finds no press still in progress.
    const Press press = std::exchange(m_press, Press::none);
    const std::optional<CalendarItem> item = std::exchange(m_pressItem, std::nullopt);
    const std::optional<SessionSchedule> schedule = std::exchange(m_pressSchedule, std::nullopt);
    const bool started = std::exchange(m_dragStarted, false);
    const double dx = event->position().x() - m_pressPoint.x();
    const TimelineScale s = scale();
    updateCursor(event->position());
    switch (press) {
    case Press::draw: {
        m_drawing.reset();
        update();
        // Uses the same limit as the move handler, so the range sent matches the preview. A plain
        // click asks for the range clickedRange gives for that minute.
        const std::pair<int, int> range = std::abs(dx) > clickSlop
            ? drawnRange(s.minuteAtX(m_pressPoint.x() - labelColumnWidth),
                s.minuteAtX(event->position().x() - labelColumnWidth))
            : clickedRange(s.minuteAtX(m_pressPoint.x() - labelColumnWidth));
        Q_EMIT drawRequested(range.first, range.second);
        break;
    }
    case Press::block:
    case Press::resize:
        // A drag that has started ends as a move, or as nothing if applyBlockDrag gives no result.
        // Opening needs a schedule and a pointer that stayed put; for schedules that cannot be
        // dragged, m_travelled is the only thing that tells a slip from a click.
        if (started && schedule) {
            m_blockDrag.reset();
            update();
            const auto moved = applyBlockDrag(
                *schedule, press == Press::resize ? DragMode::resize : DragMode::move, s.minutesForWidth(dx));
            if (moved)
                Q_EMIT moveRequested(*schedule, *moved);
        } else if (item && item->kind == CalendarItem::Kind::schedule && !m_travelled) {
            Q_EMIT openRequested(*item);
        }
        break;
    case Press::allowCalendars:
        // The release must still be on the message, so sliding off it cancels the click.
        if (messageRect().contains(event->position()))
            Q_EMIT allowCalendarsRequested();
        break;
    case Press::none:
        break;
    }
}

void CalendarTimelineCanvas::updateCursor(const QPointF& point)
{
    const Hit hit = hitAt(point);
    switch (hit.press) {
    case Press::resize:
        setCursor(Qt::SplitHCursor);
        return;
    case Press::block:
        // Draggable is asked before openable: a schedule that can be dragged shows the open hand,
        // one that can only be opened shows the pointing hand, and other items keep the default.
        if (hit.item && scheduleFor(*hit.item))
            setCursor(Qt::OpenHandCursor);
        else if (hit.item && hit.item->kind == CalendarItem::Kind::schedule)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
        return;
    case Press::allowCalendars:
        setCursor(Qt::PointingHandCursor);
        return;
    case Press::draw:
        setCursor(Qt::CrossCursor);
        return;
    case Press::none:
        unsetCursor();
        return;
    }
}

void CalendarTimelineCanvas::selectStep(int step)
{
    const QList<CalendarItem> items = orderedItems();
    if (items.isEmpty())
        return;
    qsizetype index = -1;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (m_selected == items[i].id)
            index = i;
    }
    // Without a selection, a forward step starts at the first item and a backward step at the
    // last. Otherwise the index stops at the ends: among five items, a step of 1 from index 4
    // stays at 4.
    index = index < 0 ? (step > 0 ? 0 : items.size() - 1)
                      : std::clamp<qsizetype>(index + step, 0, items.size() - 1);
    m_selected = items[index].id;
    announceSelection();
    update();
}

void CalendarTimelineCanvas::announceSelection()
{
    // Without focus, a changed selection is not a change of focus and must not be reported as one.
    if (!hasFocus() || !m_selected || !QAccessible::isActive())
        return;
    const QList<CalendarItem> items = orderedItems();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i].id == *m_selected) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            // The number must be the position in orderedItems(), because the accessible canvas
            // resolves children by the same list.
            focus.setChild(int(i));
            QAccessible::updateAccessibility(&focus);
            return;
        }
    }
}

void CalendarTimelineCanvas::openItem(const QString& id)
{
    // Called from the keyboard and from the accessible press action. The id may be out of date by
    // then, so it is looked up again, and items other than schedules are ignored.
    if (const auto item = itemWithId(id); item && item->kind == CalendarItem::Kind::schedule)
        Q_EMIT openRequested(*item);
}

void CalendarTimelineCanvas::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        selectStep(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        selectStep(1);
        return;
    case Qt::Key_Home:
        // With the selection cleared, selectStep takes its start case: forward lands on the first
        // item and, for End, backward on the last.
        m_selected.reset();
        selectStep(1);
        return;
    case Qt::Key_End:
        m_selected.reset();
        selectStep(-1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_selected)
            openItem(*m_selected);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CalendarTimelineCanvas::showMenu(const CalendarItem& item, const QPoint& globalPosition)
{
    // Without an m_actions callback the menu is asked for with an empty list.
    showCalendarActionMenu(this, m_actions ? m_actions(item) : QList<CalendarAction>(), globalPosition);
}

void CalendarTimelineCanvas::contextMenuEvent(QContextMenuEvent* event)
{
    std::optional<CalendarItem> item;
    QPoint at = event->globalPos();
    // From the keyboard the menu belongs to the selected block and opens at its centre, since the
    // mouse may be elsewhere. If nothing is selected, no menu appears.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (m_selected)
            item = itemWithId(*m_selected);
        if (item)
            at = mapToGlobal(blockRect(item->id).center().toPoint());
    } else {
        item = hitAt(event->pos()).item;
    }
    if (item)
        showMenu(*item, at);
}

bool CalendarTimelineCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const Hit hit = hitAt(help->pos());
        QString text;
        if (hit.item) {
            text = CalendarItemText::summaryText(*hit.item, m_now);
            // The drag hint is added only where a drag would work, by the same test the press
            // uses.
            if (scheduleFor(*hit.item))
                text += QStringLiteral(" · ")
                    + localized("Mac", "calendar.timeline.move.help",
                        "drag to move, drag the right edge to change its length");
        } else if (hit.press == Press::draw) {
            text = localized("Mac", "calendar.timeline.draw.help", "Drag to make a schedule");
        }
        // Hides a tip left over from another spot when there is nothing to say here. Returning
        // true below marks the event as handled.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), plainToolTip(text), this);
        return true;
    }
    return QWidget::event(event);
}

void CalendarTimelineCanvas::focusInEvent(QFocusEvent* event)
{
    // Gives the arrow keys and screen readers a starting point when nothing was selected before.
    if (!m_selected)
        selectStep(1);
    update();
    QWidget::focusInEvent(event);
    // Needed for a selection made before the focus arrived, which could not be announced at that
    // time.
    announceSelection();
}

void CalendarTimelineCanvas::focusOutEvent(QFocusEvent* event)
{
    // The focus outline depends on hasFocus(), so it has to be painted again when focus leaves.
    update();
    QWidget::focusOutEvent(event);
}

void CalendarTimelineCanvas::changeEvent(QEvent* event)
{
    // Colours and texts are looked up during each paint, so a repaint is enough to show a new
    // palette or language.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace tarnwick
