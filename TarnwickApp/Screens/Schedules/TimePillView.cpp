/*
 * Keeps one minute of the day in m_value and shows it as editable texts. Typing changes only the
 * texts until commit() reads them back, while the arrow keys and the AM/PM button compute a new
 * value from m_value; all of these end in write(), which stores, redraws and reports. setValue()
 * is the owner's way in and reports nothing. The event filter on the two fields decides when typed
 * text is committed, and the pill paints the border that shows their focus.
 */
#include "TarnwickApp/Screens/Schedules/TimePillView.h"

#include "TarnwickApp/Screens/Schedules/SchedulesIds.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>

namespace tarnwick {
namespace {

constexpr int fieldWidth = 24;

QLineEdit* makeField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setFrame(false);
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(fieldWidth);
    // The pill's own border shows the focus, so the native ring on macOS is turned off.
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    return field;
}

} // namespace

TimePillView::TimePillView(const QString& accessibleLabel, bool twelveHour, QWidget* parent)
    : QWidget(parent)
    , m_twelveHour(twelveHour)
{
    setAccessibleName(accessibleLabel);
    auto* layout = new QHBoxLayout(this);
    m_hour = makeField(SchedulesIds::pillHour, this);
    m_minute = makeField(SchedulesIds::pillMinute, this);
    m_colon = new ThemedLabel(QStringLiteral(":"), FontStyleToken::bodyStrong,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single, this);
    layout->addWidget(m_hour);
    layout->addWidget(m_colon);
    layout->addWidget(m_minute);
    // On a 24-hour clock the button is never made and m_halfOfDay stays null, which is why later
    // code tests it.
    if (m_twelveHour) {
        m_halfOfDay = new QPushButton(this);
        m_halfOfDay->setObjectName(SchedulesIds::pillHalfOfDay);
        m_halfOfDay->setFlat(true);
        m_halfOfDay->setCursor(Qt::PointingHandCursor);
        layout->addWidget(m_halfOfDay);
        connect(
            m_halfOfDay, &QPushButton::clicked, this, [this] { write(TimePill::toggleHalfOfDay(m_value)); });
    }
    for (QLineEdit* field : { m_hour, m_minute }) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [field](const QString& text) {
            const QString digits = TimePill::filterDigits(text);
            // setText() emits textChanged again; the comparison ends that second round once the
            // text holds nothing left to filter.
            if (digits != text)
                field->setText(digits);
        });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    applyTheme();
    // Needed even though m_value is still 0: a first setValue(0) returns early as unchanged and
    // would leave the fields empty.
    syncTexts();
}

void TimePillView::setValue(qint64 minuteOfDay)
{
    if (minuteOfDay == m_value)
        return;
    m_value = minuteOfDay;
    // While a field has focus the new value is stored but the texts stay, so an outside update
    // cannot replace what is being typed.
    if (!fieldHasFocus())
        syncTexts();
}

// Unlike setValue(), this rewrites the texts even while a field has focus and even when the value
// is the same, so typed text gives way to the standard form of the time. The value is stored
// before the signal goes out, so an owner that answers with setValue() of the same minute hits the
// early return there.
void TimePillView::write(qint64 value)
{
    const bool changed = value != m_value;
    m_value = value;
    syncTexts();
    if (changed)
        Q_EMIT valueChanged(m_value);
}

void TimePillView::commit()
{
    // The current value goes along with the texts because they can be ambiguous: on a 12-hour
    // clock, 7 and 30 could mean minute 450 or minute 1170.
    write(TimePill::commit({ m_hour->text(), m_minute->text() }, m_value, m_twelveHour));
}

void TimePillView::syncTexts()
{
    const TimePill::Texts texts = TimePill::texts(m_value, m_twelveHour);
    m_hour->setText(texts.hour);
    m_minute->setText(texts.minute);
    if (m_halfOfDay) {
        const QLocale locale;
        // Noon is minute 12 * 60 = 720: minute 719 still reads as AM and 720 as PM.
        m_halfOfDay->setText(m_value < 720 ? locale.amText() : locale.pmText());
    }
}

bool TimePillView::fieldHasFocus() const
{
    // The AM/PM button does not count, as it holds no typed text that an update could disturb.
    return m_hour->hasFocus() || m_minute->hasFocus();
}

bool TimePillView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hour || watched == m_minute) {
        const TimePill::Field field = watched == m_hour ? TimePill::Field::hour : TimePill::Field::minute;
        // Moving from the hour to the minute also lands here, so the hour is committed before the
        // minute is edited. The event still goes on to the line edit, which needs it for its own
        // cursor handling.
        if (event->type() == QEvent::FocusOut) {
            commit();
            update();
        } else if (event->type() == QEvent::FocusIn) {
            // The whole part is selected, so typing replaces it; after the line edit's own handling, which
            // places the cursor for some reasons.
            QMetaObject::invokeMethod(
                static_cast<QLineEdit*>(watched), &QLineEdit::selectAll, Qt::QueuedConnection);
            // The pill does not repaint by itself when a child gains or loses focus, and its
            // border depends on that.
            update();
        } else if (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick) {
            // A click picks the part as a whole rather than a cursor position inside two digits.
            auto* edit = static_cast<QLineEdit*>(watched);
            edit->setFocus(Qt::MouseFocusReason);
            // Selected directly as well, since a click in a field that already has focus brings no
            // FocusIn. Returning true keeps the line edit from then placing its cursor and
            // dropping the selection.
            edit->selectAll();
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                // The field watched tells step() which part to move. Going through write() makes
                // the texts follow although the field has focus.
                write(TimePill::step(m_value, field, key == Qt::Key_Up ? 1 : -1));
                return true;
            }
            // Return writes the typed time and goes no further: it must not also save the editor.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commit();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs from the constructor, after the layout and fields exist, and again on each palette change.
// It sets palettes on the child widgets and not on the pill, so it does not call itself again
// through changeEvent().
void TimePillView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    layout()->setSpacing(qRound(theme.spacingOf(&ThemeSpacing::xxs)));
    const QMarginsF margins = ThemePainting::paddingAxes(theme, &ThemePadding::md, &ThemePadding::xs);
    layout()->setContentsMargins(
        qRound(margins.left()), qRound(margins.top()), qRound(margins.right()), qRound(margins.bottom()));
    const QFont digits = theme.typography.font(FontStyleToken::titleRow);
    for (QLineEdit* field : { m_hour, m_minute }) {
        field->setFont(digits);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, theme.colour(TARNWICK_COLOUR(ds.text.brand)));
        // A see-through base lets the capsule painted by the pill show behind the digits.
        palette.setColor(QPalette::Base, Qt::transparent);
        field->setPalette(palette);
    }
    if (m_halfOfDay) {
        m_halfOfDay->setFont(theme.typography.font(FontStyleToken::bodyStrong));
        QPalette palette = m_halfOfDay->palette();
        palette.setColor(QPalette::ButtonText, theme.colour(TARNWICK_COLOUR(ds.brand.indigo)));
        m_halfOfDay->setPalette(palette);
        m_halfOfDay->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; padding-left: %1px; }")
                .arg(qRound(theme.paddingOf(&ThemePadding::xxs))));
    }
}

void TimePillView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void TimePillView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = fieldHasFocus();
    const double width
        = focused ? theme.strokeOf(&ThemeStrokes::selected) : theme.strokeOf(&ThemeStrokes::xs);
    // A stroke is centred on its path, so the path moves in by half the width: a stroke of 2 moves
    // it by 1 on each side, and the outer half is not cut off at the widget's edge.
    const QRectF area = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    // A radius of half the height makes the ends half circles.
    const QPainterPath capsule = ThemePainting::roundedRect(area, area.height() / 2);
    painter.fillPath(capsule, theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
    painter.setPen(
        QPen(theme.colour(focused ? TARNWICK_COLOUR(ds.brand.indigo) : TARNWICK_COLOUR(ds.border.default_)),
            width));
    painter.drawPath(capsule);
}

} // namespace tarnwick
