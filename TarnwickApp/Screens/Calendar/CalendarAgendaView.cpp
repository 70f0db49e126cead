/*
 * Lists a day's timed items as a card of clickable rows and paints each row by hand. render()
 * compares the items and the time with what it last showed; on a difference it drops the old rows
 * and builds new ones. A row keeps its own copies of the item and the time, so it paints without
 * asking the view. A click leaves the view as openRequested, while the context menu comes from the
 * function given to setActions(). That function is read while rows are built, so set it before the
 * first render().
 */
#include "TarnwickApp/Screens/Calendar/CalendarAgendaView.h"

#include "TarnwickApp/Calendar/CalendarItemText.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kAgendaTitle { "Mac", "calendar.agenda.title", "Through the day" };
constexpr double kTimeColumn = 64;
constexpr double kAgendaTile = 28;

// Both sizeHint() and paintEvent() measure lines through this, so the height a row reserves
// matches what it paints.
double agendaLine(const QFont& font)
{
    return QFontMetricsF(font).height();
}

} // namespace

CalendarAgendaRow::CalendarAgendaRow(
    const CalendarItem& item, const QDateTime& now, bool showsDivider, QWidget* parent)
    : QAbstractButton(parent)
    , m_item(item)
    , m_now(now)
    , m_showsDivider(showsDivider)
{
    setObjectName(CalendarIds::agendaRow);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The summary depends on the time and is set once here. That holds because render() replaces
    // rows when the time changes instead of updating them.
    const QString summary = CalendarItemText::summaryText(item, now);
    setToolTip(plainToolTip(summary));
    setAccessibleName(summary);
    setText(CalendarItemText::displayTitle(item));
}

// The order of the tests matters: hovering a schedule wins over its status. A skipped schedule is
// painted at 0.8 at rest and at 0.75 under the pointer, while an item of another kind does not
// react to the pointer.
double CalendarAgendaRow::rowOpacity() const
{
    if (m_hovering && m_item.kind == CalendarItem::Kind::schedule)
        return 0.75;
    using S = CalendarItem::Status;
    if (m_item.status == S::notStarted || m_item.status == S::missed || m_item.status == S::skipped)
        return 0.8;
    return 1.0;
}

QSize CalendarAgendaRow::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& type = theme.typography;
    // The row is as high as the tallest of its three columns: the tile, the title over the detail,
    // or the two times. With texts of 40, times of 36 and a padding of 12 the height is 40 + 24 =
    // 64. The vertical size policy is Fixed, so the layout uses exactly this height; 480 is just
    // the preferred width.
    const double texts = agendaLine(type.font(FontStyleToken::titleRow)) + theme.spacing.xxs
        + agendaLine(type.font(FontStyleToken::bodyLongForm));
    const double times = agendaLine(type.font(FontStyleToken::bodyStrong))
        + agendaLine(type.font(FontStyleToken::captionStrong));
    return { 480, int(std::ceil(std::max({ kAgendaTile, texts, times }) + 2 * theme.padding.md)) };
}

void CalendarAgendaRow::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    // rowOpacity() reads the hover flag while painting, so a change of the flag shows up only
    // after a repaint.
    update();
    QAbstractButton::enterEvent(event);
}

void CalendarAgendaRow::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CalendarAgendaRow::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& ds = theme.colours.ds;
    const auto& type = theme.typography;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_showsDivider)
        painter.fillRect(
            QRectF(0, height() - theme.strokes.xs, width(), theme.strokes.xs), ds.border.default_);
    if (hasFocus()) {
        painter.setPen(QPen(ds.border.focus, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and straddles the path, so an inset of 1 keeps the whole ring inside
        // the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), theme.radii.sm, theme.radii.sm);
    }
    // Set after the divider and the focus ring, which therefore keep their full strength on a
    // dimmed row. What follows is painted at the row's opacity.
    painter.setOpacity(rowOpacity());
    const double mid = height() / 2.0;
    const UserCalendar calendar = UserCalendar::current();

    const QFont startFont = type.font(FontStyleToken::bodyStrong);
    const QFont endFont = type.font(FontStyleToken::captionStrong);
    // Centres the two time lines as one block. In a row 64 high with lines of 20 and 16, y is 32 -
    // 18 = 14 and the end time starts at 34.
    double y = mid - (agendaLine(startFont) + agendaLine(endFont)) / 2;
    painter.setFont(startFont);
    painter.setPen(m_item.status == CalendarItem::Status::live ? ds.text.link : ds.text.brand);
    painter.drawText(QRectF(0, y, kTimeColumn, agendaLine(startFont)), Qt::AlignLeft | Qt::AlignVCenter,
        CalendarItemText::timeText(m_item.start, calendar));
    painter.setFont(endFont);
    painter.setPen(ds.text.secondary);
    painter.drawText(QRectF(0, y + agendaLine(startFont), kTimeColumn, agendaLine(endFont)),
        Qt::AlignLeft | Qt::AlignVCenter, CalendarItemText::timeText(m_item.end, calendar));

    double x = kTimeColumn + theme.spacing.md;
    CalendarPainting::paintTile(
        painter, QRectF(x, mid - kAgendaTile / 2, kAgendaTile, kAgendaTile), m_item, theme);
    x += kAgendaTile + theme.spacing.md;

    // The status capsule at the trailing edge.
    double right = width();
    // Without a label no capsule is drawn, and the title and detail may run to the row's trailing
    // edge.
    if (const auto label = CalendarItemText::statusLabel(m_item)) {
        const QFont capsuleFont = type.font(FontStyleToken::captionStrong);
        const QString text = label->resolve();
        const QSizeF size(QFontMetricsF(capsuleFont).horizontalAdvance(text) + 2 * theme.padding.sm,
            agendaLine(capsuleFont) + 2 * theme.padding.xxs);
        const QRectF capsule(right - size.width(), mid - size.height() / 2, size.width(), size.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(CalendarPainting::colour(theme, CalendarItemText::capsuleFillColour(m_item)));
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setFont(capsuleFont);
        painter.setPen(CalendarPainting::colour(theme, CalendarItemText::capsuleTextColour(m_item)));
        painter.drawText(capsule, Qt::AlignCenter, text);
        // Leaves a gap of 8 before the capsule. In a row 480 wide with a capsule of 60, the
        // capsule starts at 420 and the texts must end at 412.
        right = capsule.left() - 8;
    }

    const QFont titleFont = type.font(FontStyleToken::titleRow);
    const QFont detailFont = type.font(FontStyleToken::bodyLongForm);
    // In a very narrow row the capsule can reach past the start of the texts; the clamp keeps the
    // width from going negative.
    const double textWidth = std::max(0.0, right - x);
    y = mid - (agendaLine(titleFont) + theme.spacing.xxs + agendaLine(detailFont)) / 2;
    painter.setFont(titleFont);
    painter.setPen(ds.text.brand);
    painter.drawText(QRectF(x, y, textWidth, agendaLine(titleFont)), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(titleFont).elidedText(
            CalendarItemText::displayTitle(m_item), Qt::ElideRight, textWidth));
    painter.setFont(detailFont);
    painter.setPen(ds.text.secondary);
    painter.drawText(
        QRectF(x, y + agendaLine(titleFont) + theme.spacing.xxs, textWidth, agendaLine(detailFont)),
        Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(detailFont)
            .elidedText(CalendarItemText::detailText(m_item, m_now), Qt::ElideRight, textWidth));
}

CalendarAgendaView::CalendarAgendaView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(CalendarIds::agenda);
    m_list = new QWidget;
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* rows = new QVBoxLayout(m_list);
    rows->setContentsMargins(0, 0, 0, 0);
    // Rows touch each other, so the divider a row paints along its own bottom edge is all that
    // parts it from the next.
    rows->setSpacing(0);
    m_card = new SettingsCardView(kAgendaTitle, std::nullopt, m_list, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

void CalendarAgendaView::render(const CalendarDay& day, const QDateTime& now)
{
    const QList<CalendarItem> items = day.timedItems();
    // Unchanged input keeps the existing rows, and with them the keyboard focus and the hover
    // state.
    if (items == m_shown && now == m_shownNow)
        return;
    m_shown = items;
    m_shownNow = now;
    // A row may be the sender of what led here (its menu's action): it goes once the loop is back.
    for (CalendarAgendaRow* row : std::exchange(m_rows, {})) {
        // Deletion is deferred, so the old row has to leave the layout and the screen now, or it
        // would stand among the new rows until then.
        m_list->layout()->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CalendarItem& item = items[i];
        // Every row but the last gets a divider: of three rows the first two have one, and a
        // single row has none.
        auto* row = new CalendarAgendaRow(item, now, i + 1 < items.size(), m_list);
        // The item is captured by value, because the list it refers to is local to this call.
        connect(row, &QAbstractButton::clicked, this, [this, item] { Q_EMIT openRequested(item); });
        // Calling an empty std::function throws, so without setActions() a row simply gets no
        // menu.
        const QList<CalendarAction> actions = m_actions ? m_actions(item) : QList<CalendarAction>();
        if (!actions.isEmpty()) {
            row->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(row, &QWidget::customContextMenuRequested, row, [row, actions](const QPoint& at) {
                // The menu lives on the stack, which works because exec() blocks until it is
                // closed.
                QMenu menu(row);
                for (const CalendarAction& action : actions) {
                    connect(
                        menu.addAction(action.title), &QAction::triggered, row, [perform = action.perform] {
                            // An action without a function still appears in the menu, but choosing
                            // it does nothing.
                            if (perform)
                                perform();
                        });
                }
                menu.exec(row->mapToGlobal(at));
            });
        }
        m_list->layout()->addWidget(row);
        m_rows.append(row);
    }
}

} // namespace tarnwick
