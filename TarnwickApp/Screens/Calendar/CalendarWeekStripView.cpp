/*
 * Paints a row of seven day cells and turns a click on one into a request for that day. The
 * strip's render hands each cell a Look, and setLook stores it and derives the enabled, checked
 * and accessible state from it, so a cell holds no selection of its own. A click only emits
 * dayOffsetChosen; the highlight moves when the owner calls render again with new Looks.
 */
#include "TarnwickApp/Screens/Calendar/CalendarWeekStripView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

namespace tarnwick {
namespace {

constexpr double kCellRadius = 12;
constexpr double kDot = 5;

// Both sizeHint and paintEvent measure text lines through this, so the reserved height and the
// drawn rows agree.
double stripLine(const QFont& font)
{
    return QFontMetricsF(font).height();
}

} // namespace

CalendarWeekDayCell::CalendarWeekDayCell(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(CalendarIds::weekStripCell);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int CalendarWeekDayCell::dotCount(int scheduleCount)
{
    // Clamps to 1 to 3: 0 gives 1, 2 gives 2 and 7 gives 3. The 1 for a day without schedules is
    // not drawn, because paintEvent tests the raw count before drawing dots.
    return std::min(std::max(scheduleCount, 1), 3);
}

void CalendarWeekDayCell::setLook(const Look& look)
{
    // An unchanged look costs no repaint. It also means that rendering the same look again does
    // not refresh the wording, which is why changeEvent calls describe itself.
    if (look == m_look)
        return;
    m_look = look;
    // A day without an offset is disabled, so Qt gives it neither clicks nor keyboard focus.
    setEnabled(look.offset.has_value());
    // Reads the date from m_look, so it has to come after the assignment above.
    describe();
    // Must come before setChecked, which Qt ignores on a button that is not checkable.
    setCheckable(true);
    setChecked(look.isSelected);
    setText(QString::number(look.date.day()));
    update();
}

void CalendarWeekDayCell::describe()
{
    const QString date = wordingLocale().toString(m_look.date, QLocale::LongFormat);
    setToolTip(plainToolTip(date));
    setAccessibleName(date);
}

void CalendarWeekDayCell::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        describe();
    QAbstractButton::changeEvent(event);
}

QSize CalendarWeekDayCell::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Adds up the rows in the order paintEvent draws them: weekday, day number and dots, with a
    // gap after each text line and padding above and below. The dot row counts even for a day
    // without schedules, so cells of one theme are equally tall.
    const double height = stripLine(theme.typography.font(FontStyleToken::captionStrong))
        + stripLine(theme.typography.font(FontStyleToken::bodyLargeStrong)) + kDot + 2 * theme.spacing.xxs
        + 2 * theme.padding.xsPlus;
    return { 64, int(std::ceil(height)) };
}

void CalendarWeekDayCell::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const auto& ds = theme.colours.ds;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Applies to everything drawn after it, so a day that cannot be chosen fades as a whole: box,
    // texts and dots.
    painter.setOpacity(m_look.offset ? 1.0 : 0.4);
    const bool selected = m_look.isSelected;
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(selected ? ds.brand.indigo : ds.surface.card);
    // The outline for today has the same indigo as the selected fill and would not show on it, so
    // it is drawn only while the day is not selected.
    const bool ring = m_look.isToday && !selected;
    painter.setPen(QPen(ring ? ds.brand.indigo : ds.border.input, ring ? 1.5 : 1));
    painter.drawRoundedRect(box, kCellRadius, kCellRadius);
    if (hasFocus()) {
        painter.setPen(QPen(ds.border.focus, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), kCellRadius, kCellRadius);
    }

    const QFont weekdayFont = theme.typography.font(FontStyleToken::captionStrong);
    const QFont dayFont = theme.typography.font(FontStyleToken::bodyLargeStrong);
    double y = theme.padding.xsPlus;
    painter.setFont(weekdayFont);
    painter.setPen(selected ? CalendarPainting::withOpacity(ds.text.onBrand, 0.85) : ds.text.secondary);
    // Qt numbers the days Monday 1 to Sunday 7, while the argument here starts the week on Sunday:
    // Sunday gives 7 % 7 + 1 = 1, Monday gives 2 and Saturday gives 7.
    painter.drawText(QRectF(0, y, width(), stripLine(weekdayFont)), Qt::AlignCenter,
        shortWeekdayName(m_look.date.dayOfWeek() % 7 + 1));
    y += stripLine(weekdayFont) + theme.spacing.xxs;
    painter.setFont(dayFont);
    painter.setPen(selected ? ds.text.onBrand : ds.text.brand);
    painter.drawText(
        QRectF(0, y, width(), stripLine(dayFont)), Qt::AlignCenter, QString::number(m_look.date.day()));
    y += stripLine(dayFont) + theme.spacing.xxs;
    const int dots = dotCount(m_look.scheduleCount);
    if (m_look.scheduleCount > 0) {
        // Gaps lie only between dots, so three dots take 15 plus two gaps. The loop centres that
        // width in the cell.
        const double rowWidth = dots * kDot + (dots - 1) * theme.spacing.xxs;
        painter.setPen(Qt::NoPen);
        painter.setBrush(selected ? ds.text.onBrand : ds.brand.indigo);
        for (int i = 0; i < dots; ++i)
            painter.drawEllipse(
                QRectF((width() - rowWidth) / 2 + i * (kDot + theme.spacing.xxs), y, kDot, kDot));
    }
}

CalendarWeekStripView::CalendarWeekStripView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(CalendarIds::weekStrip);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(ThemeSpacing::standard().xs));
    for (int i = 0; i < 7; ++i) {
        auto* cell = new CalendarWeekDayCell(this);
        row->addWidget(cell, 1);
        m_cells.append(cell);
        // Qt has already toggled a checkable button when clicked arrives, so the check is first
        // put back to what the Look says. Clicking the selected day therefore leaves it checked
        // and emits nothing.
        connect(cell, &QAbstractButton::clicked, this, [this, cell] {
            // The cell shows the chosen state; the next render confirms it.
            cell->setChecked(cell->look().isSelected);
            if (cell->look().offset && !cell->look().isSelected)
                Q_EMIT dayOffsetChosen(*cell->look().offset);
        });
    }
}

void CalendarWeekStripView::render(const QList<CalendarWeekDayCell::Look>& days)
{
    // Cells without a matching day are hidden and keep their old look. Days beyond the seventh are
    // ignored.
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        m_cells[i]->setVisible(i < days.size());
        if (i < days.size())
            m_cells[i]->setLook(days[i]);
    }
}

} // namespace tarnwick
