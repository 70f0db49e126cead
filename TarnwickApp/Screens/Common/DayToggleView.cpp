/*
 * Paints a weekday as a filled circle with its short name, and keeps the name in step with the
 * language. The on state is separate from the button's own checked state: a click leaves it alone,
 * and it changes through setOn, which also updates the accessible description and repaints. The
 * text lives in the button's `text`, so retranslate sets it and paintEvent reads it back.
 */
#include "TarnwickApp/Screens/Common/DayToggleView.h"

#include "TarnwickApp/Schedules/ScheduleText.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QPainter>

namespace tarnwick {

DayToggleView::DayToggleView(qint64 weekday, QWidget* parent)
    : QAbstractButton(parent)
    , m_weekday(weekday)
{
    // Makes the day readable through QObject's property system, without knowing this class.
    setProperty("weekday", weekday);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    retranslate();
}

void DayToggleView::setOn(bool on)
{
    if (on == m_isOn)
        return;
    m_isOn = on;
    // The on state is otherwise shown by colour alone; turning the day off clears the description
    // again.
    setAccessibleDescription(on ? QStringLiteral("selected") : QString());
    update();
}

void DayToggleView::retranslate()
{
    setText(veryShortWeekdayName(m_weekday));
    setAccessibleName(fullWeekdayName(m_weekday));
}

void DayToggleView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        retranslate();
    QAbstractButton::changeEvent(event);
}

void DayToggleView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a point in on each side leaves room for the smoothed edge: a 36-point widget gets a
    // circle from 0.5 to 35.5.
    const QRectF circle = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    if (m_isOn) {
        painter.setBrush(theme.gradient(&ThemeGradients::dsButtonPrimary).brush(circle));
        painter.drawEllipse(circle);
    } else {
        painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.surface.raised)));
        painter.drawEllipse(circle);
        const double ring = theme.strokeOf(&ThemeStrokes::xs);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.border.default_)), ring));
        // A pen is centred on its path, so moving in by half its width keeps the ring's outer edge
        // on the edge of the fill. A ring of 1 is drawn 0.5 further in.
        painter.drawEllipse(circle.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(theme.colour(TARNWICK_COLOUR(ds.border.selected)), theme.strokeOf(&ThemeStrokes::selected)));
        painter.drawEllipse(circle);
    }
    painter.setFont(theme.typography.font(FontStyleToken::bodySecondaryStrong));
    painter.setPen(theme.colour(m_isOn ? TARNWICK_COLOUR(ds.text.onBrand) : TARNWICK_COLOUR(ds.text.brand)));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace tarnwick
