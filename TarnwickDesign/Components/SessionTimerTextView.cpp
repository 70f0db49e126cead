#include "TarnwickDesign/Components/SessionTimerTextView.h"

#include "TarnwickDesign/Components/TabularText.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace tarnwick {
namespace {

const QString kGoalSeparator = QStringLiteral(" / ");

} // namespace

SessionTimerTextView::SessionTimerTextView(const Clock& clock, TimerFactory& timers, QDateTime startTime,
    std::optional<int> goalMinutes, SessionTimerCountDirection countDirection, std::optional<QFont> goalFont,
    QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_timer(timers.makeTimer())
    , m_format { std::move(startTime), goalMinutes, countDirection }
    , m_goalFont(std::move(goalFont))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_text = m_format.displayText(m_clock.now());
    setAccessibleName(m_text);
}

SessionTimerTextView* SessionTimerTextView::openEnded(
    const Clock& clock, TimerFactory& timers, QDateTime startTime, QWidget* parent)
{
    return new SessionTimerTextView(clock, timers, std::move(startTime), std::nullopt,
        SessionTimerCountDirection::up, std::nullopt, parent);
}

void SessionTimerTextView::setSession(
    QDateTime startTime, std::optional<int> goalMinutes, SessionTimerCountDirection direction)
{
    m_format = { std::move(startTime), goalMinutes, direction };
    refresh();
}

void SessionTimerTextView::setColour(ColourToken colour)
{
    m_colour = colour;
    update();
}

int SessionTimerTextView::refreshIntervalSeconds() const
{
    return m_timer->isActive() ? m_interval : 0;
}

void SessionTimerTextView::refresh()
{
    const QDateTime now = m_clock.now();
    const QString text = m_format.displayText(now);
    if (text != m_text) {
        const bool widthMayChange = text.size() != m_text.size();
        m_text = text;
        setAccessibleName(text);
        if (widthMayChange)
            updateGeometry();
        update();
    }
    if (!isVisible())
        return;
    // The interval is chosen again on every refresh, so a countdown entering its last hour starts
    // showing seconds at once instead of a minute later.
    const int interval = m_format.refreshIntervalSeconds(now);
    if (!m_timer->isActive() || interval != m_interval) {
        m_interval = interval;
        m_timer->start(interval * 1000, [this] { refresh(); });
    }
}

QFont SessionTimerTextView::goalPartFont() const
{
    return m_goalFont.value_or(font());
}

QSize SessionTimerTextView::sizeHint() const
{
    const int split = m_goalFont ? m_text.indexOf(kGoalSeparator) : -1;
    double width = 0;
    double height = QFontMetricsF(font()).height();
    if (split >= 0) {
        width = TabularText::width(font(), m_text.left(split))
            + TabularText::width(*m_goalFont, m_text.mid(split));
        height = std::max(height, QFontMetricsF(*m_goalFont).height());
    } else {
        width = TabularText::width(font(), m_text);
    }
    const QMargins m = contentsMargins();
    return QSizeF(std::ceil(width) + m.left() + m.right(), std::ceil(height) + m.top() + m.bottom()).toSize();
}

void SessionTimerTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(ThemeEnvironment::themeFor(this).colour(m_colour));
    const QRectF area = contentsRect();
    const QFontMetricsF metrics(font());
    const int split = m_goalFont ? m_text.indexOf(kGoalSeparator) : -1;
    const QString head = split >= 0 ? m_text.left(split) : m_text;
    const QString tail = split >= 0 ? m_text.mid(split) : QString();
    const double total
        = TabularText::width(font(), head) + (tail.isEmpty() ? 0 : TabularText::width(*m_goalFont, tail));
    // Centred in the space given, so callers may stretch the view.
    double x = area.left() + std::max(0.0, (area.width() - total) / 2);
    const double baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    x = TabularText::draw(painter, font(), head, { x, baseline });
    if (!tail.isEmpty())
        TabularText::draw(painter, *m_goalFont, tail, { x, baseline });
}

void SessionTimerTextView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void SessionTimerTextView::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

void SessionTimerTextView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) {
        m_text.clear();
        refresh();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tarnwick
