/*
 * Shows a session's time as one centred line, with the part from the goal separator on in a second
 * font if one was given. Ticks, setSession() and the show event lead to refresh(), which words the
 * time through m_format and hands it to showText(); that method stores the text and asks for
 * layout and paint only as needed. Without a tick source refresh() does nothing, and the owner
 * calls showText() itself. sizeHint() and paintEvent() split and measure the text in the same way,
 * and must go on doing so for the text to fit the room it asks for.
 */
#include "TarnwickDesign/Components/SessionTimerTextView.h"

#include "TarnwickDesign/Components/TabularText.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

namespace tarnwick {
namespace {

// Also the place where the text is split: the separator itself belongs to the second part and
// takes the goal's font.
const QString kGoalSeparator = QStringLiteral(" / ");

} // namespace

SessionTimerTextView::SessionTimerTextView(TickSource& ticks, QDateTime startTime,
    std::optional<int> goalMinutes, SessionTimerCountDirection countDirection, std::optional<QFont> goalFont,
    QWidget* parent)
    : QWidget(parent)
    , m_ticks(&ticks)
    , m_subscription(ticks.subscribe())
    , m_format { std::move(startTime), goalMinutes, countDirection }
    , m_goalFont(std::move(goalFont))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Set before the first show, so that sizeHint() already measures real text when the parent
    // lays out its children.
    m_text = m_format.displayText(ticks.now());
    setAccessibleName(m_text);
    connect(&ticks, &TickSource::ticked, this, [this] {
        if (m_subscription->isShown())
            refresh();
    });
}

SessionTimerTextView::SessionTimerTextView(std::optional<QFont> goalFont, QWidget* parent)
    : QWidget(parent)
    , m_goalFont(std::move(goalFont))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void SessionTimerTextView::showText(const QString& text)
{
    // Ticks that leave the wording unchanged stop here, with no repaint and no new accessible
    // name.
    if (text == m_text)
        return;
    // The length stands in for the width because digits share one width: "9:59" to "10:00" goes
    // from 4 to 5 characters and asks for a new layout, while "9:58" to "9:59" only repaints. It
    // must be compared before m_text is replaced.
    const bool widthMayChange = text.size() != m_text.size();
    m_text = text;
    setAccessibleName(text);
    if (widthMayChange)
        updateGeometry();
    update();
}

SessionTimerTextView* SessionTimerTextView::openEnded(TickSource& ticks, QDateTime startTime, QWidget* parent)
{
    return new SessionTimerTextView(
        ticks, std::move(startTime), std::nullopt, SessionTimerCountDirection::up, std::nullopt, parent);
}

void SessionTimerTextView::setSession(
    QDateTime startTime, std::optional<int> goalMinutes, SessionTimerCountDirection direction)
{
    m_format = { std::move(startTime), goalMinutes, direction };
    // Shows the new session at once, without waiting for a tick.
    refresh();
}

void SessionTimerTextView::setColour(ColourToken colour)
{
    m_colour = colour;
    update();
}

int SessionTimerTextView::refreshIntervalSeconds() const
{
    return m_subscription && m_subscription->isShown() ? m_interval : 0;
}

void SessionTimerTextView::refresh()
{
    if (!m_ticks)
        return;
    // One reading of the clock serves both the text and the interval, so the two describe the same
    // moment.
    const QDateTime now = m_ticks->now();
    showText(m_format.displayText(now));
    m_interval = m_format.refreshIntervalSeconds(now);
}

QFont SessionTimerTextView::goalPartFont() const
{
    return m_goalFont.value_or(font());
}

QSize SessionTimerTextView::sizeHint() const
{
    // -1 means a single font, either because no goal font was given or because the text has no
    // separator. "0:05 / 1:00" splits at 4 into "0:05" and " / 1:00".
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
    // Rounded up so that a fraction is not lost: a text 40.2 wide asks for 41, plus the margins.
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
    // A tail exists only if m_goalFont has a value, since the split depends on it; that is why it
    // can be dereferenced here and below.
    const double total
        = TabularText::width(font(), head) + (tail.isEmpty() ? 0 : TabularText::width(*m_goalFont, tail));
    // Centred in the space given, so callers may stretch the view.
    double x = area.left() + std::max(0.0, (area.width() - total) / 2);
    // Both parts sit on the main font's baseline. With an area 30 high, a font height of 20 and an
    // ascent of 15, it lies at 5 + 15 = 20 below the top.
    const double baseline = area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent();
    // draw() returns the x at which the tail goes on.
    x = TabularText::draw(painter, font(), head, { x, baseline });
    if (!tail.isEmpty())
        TabularText::draw(painter, *m_goalFont, tail, { x, baseline });
}

void SessionTimerTextView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_subscription)
        m_subscription->setShown(true);
    // Catches up on the time that passed while ticks were ignored.
    refresh();
}

void SessionTimerTextView::hideEvent(QHideEvent* event)
{
    if (m_subscription)
        m_subscription->setShown(false);
    QWidget::hideEvent(event);
}

void SessionTimerTextView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) {
        // Worded again in the new language; a given text is the owner's to word.
        if (m_ticks) {
            // Emptied first, as showText() would return early if the wording came out the same.
            m_text.clear();
            refresh();
        }
        // Needed for a given text too, whose measured size depends on the font.
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

} // namespace tarnwick
