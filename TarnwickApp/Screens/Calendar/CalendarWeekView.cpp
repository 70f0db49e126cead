/*
 * Builds the week card, a hint above a row of day headers and the painted grid, and keeps headers
 * and grid in step with the view model. Each stateChanged runs render, which copies the week into
 * m_days, updates the headers and hands the same list to the grid, so a header and the column of
 * the same index stand for one day. Input leaves by three ways: a header click goes to the host as
 * openDayRequested, a drawn range goes to the model's newSchedule, and an opened schedule tile
 * goes to its editSchedule.
 */
#include "TarnwickApp/Screens/Calendar/CalendarWeekView.h"

#include "TarnwickApp/Calendar/CalendarViewModel.h"
#include "TarnwickApp/Calendar/CalendarWeek.h"
#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickApp/Screens/Calendar/CalendarIds.h"
#include "TarnwickApp/Screens/Calendar/CalendarPainting.h"
#include "TarnwickApp/Screens/Calendar/CalendarWeekGrid.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/PlainToolTip.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kWeekTitle { "Mac", "calendar.week.title", "Your week" };
constexpr LocalizedText kWeekHint { "Mac", "calendar.week.hint",
    "Drag down a day to make a schedule, or click an empty hour. Click a schedule to change it." };

// One day's header: its short weekday over its day number, on an indigo circle for today.
class WeekDayHeaderButton final : public QAbstractButton
{
public:
    explicit WeekDayHeaderButton(QWidget* parent)
        : QAbstractButton(parent)
    {
        setObjectName(CalendarIds::weekDayHeader);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    // Takes only what is painted. The tooltip, accessible name and enabled state are set
    // separately by render.
    void setDay(const QString& weekday, int dayNumber, bool isToday)
    {
        m_weekday = weekday;
        m_number = dayNumber;
        m_today = isToday;
        update();
    }

    QSize sizeHint() const override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const QFontMetricsF weekday(CalendarPainting::font(theme, 10.5, QFont::Bold, 0.6));
        // The weekday line, a gap, the 28-unit circle and 2 spare units. The font and the 28 are
        // repeated in paintEvent and must change together with it, or the circle is cut off.
        return QSize(40, qCeil(weekday.height() + theme.spacing.xxs + 28 + 2));
    }
    // Lets the seven headers shrink to 168 units in total before the row resists. The weekday text
    // is elided when it no longer fits.
    QSize minimumSizeHint() const override { return QSize(24, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        const auto& ds = theme.colours.ds;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // render disables the header of a day that has no offset, and this fades all of it.
        painter.setOpacity(isEnabled() ? 1.0 : 0.4);
        const QFont weekdayFont = CalendarPainting::font(theme, 10.5, QFont::Bold, 0.6);
        const QFontMetricsF weekday(weekdayFont);
        painter.setFont(weekdayFont);
        painter.setPen(m_today ? ds.text.link : ds.text.secondary);
        painter.drawText(QRectF(0, 0, width(), weekday.height()), Qt::AlignHCenter | Qt::AlignTop,
            weekday.elidedText(m_weekday, Qt::ElideRight, width()));
        // Centred across the width: a header 100 wide gets a circle from 36 to 64. The number is
        // centred in this rectangle on every day, so it stays in place whether or not the circle
        // is filled.
        const QRectF circle(width() / 2.0 - 14, weekday.height() + theme.spacing.xxs, 28, 28);
        if (m_today) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(ds.brand.indigo);
            painter.drawEllipse(circle);
        }
        painter.setFont(theme.typography.font(FontStyleToken::bodyLargeStrong));
        painter.setPen(m_today ? ds.text.onBrand : ds.text.brand);
        painter.drawText(circle, Qt::AlignCenter, QString::number(m_number));
        if (hasFocus()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ds.text.link, 2));
            // The inset of 1 is half the pen's width, which keeps the whole stroke inside the
            // widget.
            painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
        }
    }

    void changeEvent(QEvent* event) override
    {
        // The colours and the opacity are read while painting, so a change of either needs a
        // repaint.
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange)
            update();
        QAbstractButton::changeEvent(event);
    }

private:
    QString m_weekday;
    int m_number = 1;
    bool m_today = false;
};

} // namespace

CalendarWeekView::CalendarWeekView(CalendarViewModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(CalendarIds::weekView);
    auto* content = new ColumnView(Qt::AlignLeft, &ThemeSpacing::md);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    const int padding = qRound(ThemePadding::standard().md);
    content->layout()->setContentsMargins(0, padding, 0, padding);
    auto* hint = new ThemedLabel(kWeekHint, FontStyleToken::bodyLongForm, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, content);
    content->addWidget(hint);

    auto* week = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xsPlus, content);
    week->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* headerRow = new QWidget(week);
    headerRow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* headers = new QHBoxLayout(headerRow);
    headers->setContentsMargins(0, 0, 0, 0);
    headers->setSpacing(0);
    // Leaves the width of the grid's hour gutter free. With no margins or spacing in the row, the
    // equally stretched headers share the rest and stand above the day columns.
    headers->addSpacing(qRound(CalendarWeek::gutter));
    for (int i = 0; i < 7; ++i) {
        auto* header = new WeekDayHeaderButton(headerRow);
        headers->addWidget(header, 1);
        m_headers.append(header);
        // Captures the index and not the day, so a click opens whatever day the latest render put
        // there. The bounds check covers a week with fewer days than headers.
        connect(header, &QAbstractButton::clicked, this, [this, i] {
            if (i < m_days.size())
                Q_EMIT openDayRequested(m_days.at(i).start);
        });
    }
    week->addWidget(headerRow);
    m_grid = new CalendarWeekGrid(week);
    week->addWidget(m_grid);
    content->addWidget(week);

    m_card = new SettingsCardView(kWeekTitle, std::nullopt, content, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);

    // The time is read from the model's state at each call, so the actions offered follow the
    // current state and not the moment this was set up.
    m_grid->setActions([this](const CalendarItem& item) { return m_model.actions(item, now()); });
    connect(m_grid, &CalendarWeekGrid::drawRequested, &m_model, &CalendarViewModel::newSchedule);
    connect(m_grid, &CalendarWeekGrid::openRequested, this, [this](const CalendarItem& item) {
        // Tiles of another kind, or without a schedule id, have no editor to open here and are
        // ignored.
        if (item.kind == CalendarItem::Kind::schedule && item.scheduleId)
            m_model.editSchedule(*item.scheduleId);
    });
    connect(&m_model, &CalendarViewModel::stateChanged, this, &CalendarWeekView::render);
    // The signal reports only later changes, so the first state is drawn by hand. This has to stay
    // after the headers and the grid are created, since render uses both.
    render(m_model.state());
}

void CalendarWeekView::changeEvent(QEvent* event)
{
    // The headers' day names are words of the program's language.
    if (event->type() == QEvent::LanguageChange)
        render(m_model.state());
    QWidget::changeEvent(event);
}

void CalendarWeekView::render(const CalendarViewModel::State& state)
{
    const UserCalendar calendar = m_model.calendar();
    const QDateTime& now = state.now;
    // Kept as a member because the header click handlers look up their day in it later.
    m_days = state.week;
    // Day names in the program's language.
    const QLocale locale = wordingLocale();
    for (int i = 0; i < m_headers.size(); ++i) {
        // The cast relies on the constructor putting nothing but WeekDayHeaderButton objects into
        // m_headers.
        auto* header = static_cast<WeekDayHeaderButton*>(m_headers.at(i));
        header->setVisible(i < m_days.size());
        // A header without a day was just hidden; skipping it here keeps m_days.at(i) within
        // range.
        if (i >= m_days.size())
            continue;
        const CalendarDay& day = m_days.at(i);
        // The user's calendar turns the start instant into a date, and the painted day number,
        // weekday and full name all derive from this one value.
        const QDate date = calendar.dateOf(day.start);
        header->setDay(
            locale.dayName(date.dayOfWeek(), QLocale::ShortFormat).toUpper(), date.day(), day.isToday);
        // A day for which the model gives no offset from now cannot be opened, so its header stays
        // visible but is disabled.
        header->setEnabled(CalendarViewModel::offsetOfDay(day.start, now, calendar).has_value());
        const QString full = locale.toString(date, QLocale::LongFormat);
        header->setToolTip(plainToolTip(localized("Mac", "calendar.week.openDay.help", "Open %1").arg(full)));
        header->setAccessibleName(full);
    }
    m_grid->setWeek(m_days, now, calendar);
}

} // namespace tarnwick
