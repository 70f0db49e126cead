/*
 * Paints a session's progress as a pill and sets an icon and a time text in its middle. A pill
 * with a tick source works out its fill from m_format and the clock at paint time, and each tick
 * only schedules a repaint; its text child listens to the same source through a subscription of
 * its own. A pill without one keeps m_ticks and m_subscription null and shows the last values
 * passed to showTime(). Both kinds go through build(), which sets the icon, the text and the
 * layout before applyTheme() uses them. Show and hide events switch the subscription, so a hidden
 * pill ignores ticks.
 */
#include "TarnwickDesign/Components/SessionTimerPillView.h"

#include "TarnwickDesign/Colour.h"
#include "TarnwickDesign/Components/SessionInProgressIconView.h"
#include "TarnwickDesign/Components/SessionTimerTextView.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/Typography.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {
namespace {

constexpr double kRadius = 12;
constexpr int kVerticalPadding = 10;

// The infinity symbol at the theme's small icon size, in the text colour.
class InfiniteIcon final : public QWidget
{
public:
    explicit InfiniteIcon(QWidget* parent)
        : QWidget(parent)
    {
        // The row may not stretch the icon, so it stays the square that sizeHint() returns.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const int side = qRound(ThemeEnvironment::themeFor(this).iconSizes.sm);
        return { side, side };
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        // The image is rendered again on each paint, so a new theme colour, size or screen pixel
        // ratio needs no cached image to be dropped.
        painter.drawImage(QRectF(rect()),
            ImageAssets::render(ImageResources::Icons::infinite, size(),
                theme.colour(TARNWICK_COLOUR(ds.text.primary)), devicePixelRatioF()));
    }
};

} // namespace

// Wrapping the goal in std::optional selects the private constructor; a plain int would match this
// same overload and delegate to itself.
SessionTimerPillView::SessionTimerPillView(TickSource& ticks, QDateTime startTime, int goalMinutes,
    SessionTimerCountDirection countDirection, bool showInfiniteIcon, QWidget* parent)
    : SessionTimerPillView(ticks, std::move(startTime), std::optional<int>(goalMinutes), countDirection,
        showInfiniteIcon, parent)
{ }

SessionTimerPillView* SessionTimerPillView::openEnded(
    TickSource& ticks, QDateTime startTime, bool showInfiniteIcon, QWidget* parent)
{
    return new SessionTimerPillView(
        ticks, std::move(startTime), std::nullopt, SessionTimerCountDirection::up, showInfiniteIcon, parent);
}

// startTime is copied into m_format, not moved, because the body still passes it to the text view.
// Without a goal the direction is forced to up, whatever the caller gave.
SessionTimerPillView::SessionTimerPillView(TickSource& ticks, QDateTime startTime,
    std::optional<int> goalMinutes, SessionTimerCountDirection countDirection, bool showInfiniteIcon,
    QWidget* parent)
    : QWidget(parent)
    , m_ticks(&ticks)
    , m_subscription(ticks.subscribe())
    , m_format { startTime, goalMinutes, goalMinutes ? countDirection : SessionTimerCountDirection::up }
    , m_showInfiniteIcon(showInfiniteIcon)
{
    std::optional<QFont> goalFont;
    // Read once from the light theme, so applyTheme() leaves the goal's font alone and restyles
    // only the main font.
    if (goalMinutes)
        goalFont = Theme::light().typography.customFont(14, QFont::DemiBold);
    // The direction comes from m_format, not from the parameter, so that the text and the fill
    // agree when a missing goal has forced it to up.
    build(new SessionTimerTextView(ticks, startTime, goalMinutes, m_format.countDirection, goalFont, this));
    // The handler uses m_subscription without a null check: it is connected only here, after the
    // initialiser list has set it.
    connect(&ticks, &TickSource::ticked, this, [this] {
        if (m_subscription->isShown())
            update();
    });
}

SessionTimerPillView::SessionTimerPillView(bool showInfiniteIcon, QWidget* parent)
    : QWidget(parent)
    , m_format { QDateTime(), std::nullopt, SessionTimerCountDirection::up }
    , m_showInfiniteIcon(showInfiniteIcon)
{
    build(new SessionTimerTextView(std::nullopt, this));
}

// Runs once per pill, at the end of a constructor. `text` must already be a child of this pill.
void SessionTimerPillView::build(SessionTimerTextView* text)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_showInfiniteIcon)
        m_icon = new InfiniteIcon(this);
    else
        m_icon = new SessionInProgressIconView(20, this);
    m_text = text;

    auto* row = new QHBoxLayout(this);
    // Equal stretches before and after the pair keep it centred however wide the pill grows.
    row->addStretch(1);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addStretch(1);
    applyTheme();
}

void SessionTimerPillView::showTime(const QString& text, std::optional<double> fill)
{
    m_text->showText(text);
    // An empty fill and a fill of 0 compare as different, though both paint a bare track; going
    // from one to the other just costs a repaint.
    if (fill != m_givenFill) {
        m_givenFill = fill;
        update();
    }
}

void SessionTimerPillView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The cast holds because build() installs a QHBoxLayout before it first calls this method.
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setSpacing(qRound(theme.spacing.sm));
    const int horizontal = qRound(theme.padding.md);
    row->setContentsMargins(horizontal, kVerticalPadding, horizontal, kVerticalPadding);
    Typography::apply(m_text, theme, FontStyleToken::titleGamified);
}

double SessionTimerPillView::fillFraction() const
{
    // With a tick source the given fill is never read; without one, an empty fill counts as 0.
    if (!m_ticks)
        return m_givenFill.value_or(0);
    return m_format.progress(m_ticks->now()).value_or(0);
}

void SessionTimerPillView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    const QPainterPath pill = ThemePainting::roundedRect(bounds, kRadius);
    // The clip keeps the square track rectangle, the fill and its shadow inside the rounded
    // outline.
    painter.setClipPath(pill);
    painter.fillRect(bounds, theme.colour(TARNWICK_COLOUR(hero.timerTrack)));

    // The fill grows from the leading edge. In a pill 200 wide, p = 0.25 gives a width of 50: x
    // runs from 0 to 50 left to right, and from 150 to 200 right to left.
    if (const double p = fillFraction(); p > 0) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const double width = p * bounds.width();
        const QRectF fill(rtl ? bounds.right() - width : bounds.left(), bounds.top(), width, bounds.height());
        const QPainterPath fillShape = ThemePainting::roundedRect(fill, kRadius);
        // Drawn before the fill, which then covers the part of the shadow beneath it. The offset
        // changes sign with the layout direction, as the fill's front does.
        ThemePainting::paintShadow(painter, fillShape, ThemeShadow(black(0.1), 2, rtl ? -2 : 2, 0));
        // The end points swap for right-to-left, and the style is resolved against the fill's
        // rectangle, so the gradient spans the filled part and not the whole track.
        ThemeGradient::Linear geometry { { rtl ? 1.0 : 0.0, 0.5 }, { rtl ? 0.0 : 1.0, 0.5 } };
        painter.fillPath(fillShape,
            ThemeGradientStyle { &ThemeGradients::sessionTimerPill, geometry, 1.0 }.resolve(theme, fill));
        // The fill's shape is added to the pill's clip so that the 1-wide line at the fill's front
        // follows its rounded corners. In the example above the line covers x 49 to 50, or 150 to
        // 151 right to left. The restore brings back the pill's clip alone.
        painter.save();
        painter.setClipPath(fillShape, Qt::IntersectClip);
        const QRectF edge(rtl ? fill.left() : fill.right() - 1, fill.top(), 1, fill.height());
        painter.fillRect(edge, theme.colour(TARNWICK_COLOUR(hero.timerFillEdge)));
        painter.restore();
    }

    // The border is drawn last and unclipped, so neither the fill nor the clip's edge cuts into
    // it.
    painter.setClipping(false);
    painter.setPen(
        QPen(theme.colour(TARNWICK_COLOUR(hero.timerBorder)), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A stroke 1 wide reaches 0.5 to each side of its path. Insetting the path by 0.5 keeps the
    // stroke within the widget, and the radius shrinks by the same 0.5 so that the stroke's outer
    // curve matches the track's.
    painter.drawPath(ThemePainting::roundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5));
}

void SessionTimerPillView::showEvent(QShowEvent* event)
{
    // No update() is needed here: Qt paints a widget when it is shown, and that paint reads the
    // current time.
    QWidget::showEvent(event);
    if (m_subscription)
        m_subscription->setShown(true);
}

void SessionTimerPillView::hideEvent(QHideEvent* event)
{
    if (m_subscription)
        m_subscription->setShown(false);
    QWidget::hideEvent(event);
}

void SessionTimerPillView::changeEvent(QEvent* event)
{
    // Colours are looked up at each paint; only the spacing, the margins and the text's font are
    // stored and must be set again.
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

} // namespace tarnwick
