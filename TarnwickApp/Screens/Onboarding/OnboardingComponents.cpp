/*
 * Draws the onboarding widgets: the speckled backdrop, the row of step dots, the mascot on its
 * stage, the status line, the feature card and the chips. Animated amounts sit in MotionValue
 * objects whose changes ask for a repaint, and painting reads the amount of that moment. The
 * backdrop and the mascot keep finished pictures to copy from, so whatever changes a picture's
 * size or colours has to drop it. The mascot's pose is worked out from the clock, and
 * updateFrames() and frame() take turns deciding when to wake next and what to repaint.
 */
#include "TarnwickApp/Screens/Onboarding/OnboardingComponents.h"

#include "TarnwickApp/Screens/Common/AppIconView.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingIds.h"
#include "TarnwickApp/Screens/Onboarding/OnboardingTexts.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/MotionPreference.h"
#include "TarnwickDesign/Components/PobbiRig.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/Transition.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <array>
#include <cmath>

namespace tarnwick {
namespace {

// The position is a share of the widget's size and the diameter is in points, so specks spread
// with the window but do not grow. In a 1000 by 600 window the speck { 0.08, 0.14, 3 } has its
// centre at (80, 84).
struct OnboardingSpeck
{
    double x;
    double y;
    double diameter;
};

constexpr std::array<OnboardingSpeck, 12> kOnboardingSpecks { { { 0.08, 0.14, 3 }, { 0.19, 0.62, 2 },
    { 0.12, 0.86, 4 }, { 0.31, 0.08, 2 }, { 0.72, 0.11, 3 }, { 0.86, 0.27, 4 }, { 0.93, 0.58, 2 },
    { 0.81, 0.84, 3 }, { 0.62, 0.93, 2 }, { 0.42, 0.95, 3 }, { 0.05, 0.42, 2 }, { 0.96, 0.08, 2 } } };

constexpr int kProgressMaxWidth = 520;
constexpr int kCaptionGap = 6;
constexpr int kHeroStage = 240;
constexpr int kStepStage = 84;
constexpr int kHeroMascot = 170;
constexpr int kCompactHeroStage = 120;
constexpr int kCompactHeroMascot = 85;
constexpr int kStepMascot = 58;
// Room around the still mascot's picture for its antialiased edge.
constexpr int kFigureMargin = 2;
// The float's frames looked for ahead: longer than it rests at the top or the bottom of a swing.
constexpr int kFloatLookAhead = 25;
constexpr int kChipHeight = 32;
constexpr int kChipPadding = 12;
constexpr int kChipIcon = 18;

// Multiplies the alpha the colour already has: a colour at 0.5 faded by 0.4 ends at 0.2.
QColor faded(QColor colour, double opacity)
{
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

// The margin above the still mascot's picture: room for its edge and its lifted part.
int onboardingFigureTop(const PobbiRig& rig)
{
    // Rounded up so that a fraction of a point is not cut off: a lift of 3.2 points gives 2 + 4 =
    // 6.
    return kFigureMargin + int(std::ceil(rig.liftPoints()));
}

} // namespace

namespace OnboardingLabels {

QString label(OnboardingStep step)
{
    // With no default case, a compiler can warn about a step added to the enum but not here.
    // Welcome and done have an empty label, and the return at the end covers a value outside the
    // enum.
    switch (step) {
    case OnboardingStep::welcome:
    case OnboardingStep::done:
        return {};
    case OnboardingStep::account:
        return OnboardingTexts::accountLabel.resolve();
    case OnboardingStep::howItWorks:
        return OnboardingTexts::howItWorksLabel.resolve();
    case OnboardingStep::distractions:
        return OnboardingTexts::distractionsLabel.resolve();
    case OnboardingStep::exceptions:
        return OnboardingTexts::exceptionsLabel.resolve();
    case OnboardingStep::notifications:
        return OnboardingTexts::notificationsLabel.resolve();
    case OnboardingStep::openAtLogin:
        return OnboardingTexts::openAtLoginLabel.resolve();
    }
    return {};
}

QString progressText(OnboardingStep current, int stepCount)
{
    // All three values go into one arg() call, so a percent sign in a label is not taken for a
    // place marker. A step without a position counts as 0.
    return OnboardingTexts::progress.resolve().arg(
        QString::number(OnboardingSteps::position(current).value_or(0)), QString::number(stepCount),
        label(current));
}

} // namespace OnboardingLabels

OnboardingBackground::OnboardingBackground(QWidget* parent)
    : QWidget(parent)
{
    // Qt no longer clears the area behind this widget, so paintEvent() must cover all of the part
    // it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OnboardingBackground::paintEvent(QPaintEvent* event)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The picture is kept in device pixels: 800 by 600 points at ratio 2 is 1600 by 1200. A
    // resize, a move to a screen with another ratio or another theme object makes a new one.
    if (m_picture.size() != pixels || m_picture.devicePixelRatio() != ratio || m_pictureTheme != &theme) {
        m_picture = QPixmap(pixels);
        // Set before the painter opens, so the drawing below can use the widget's own points.
        m_picture.setDevicePixelRatio(ratio);
        m_pictureTheme = &theme;
        QPainter painter(&m_picture);
        const ThemeGradientStyle style { &ThemeGradients::onboardingBluePage,
            ThemeGradient::Elliptical { { 0.5, 0.36 }, 0, 0.75 }, 1.0 };
        painter.fillRect(rect(), style.resolve(theme, rect()));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor white = theme.colour(TARNWICK_COLOUR(ds.text.primary));
        for (const OnboardingSpeck& speck : kOnboardingSpecks) {
            // The 4-point specks get the stronger opacity and the smaller ones the weaker.
            painter.setBrush(faded(white, speck.diameter > 3 ? 0.7 : 0.4));
            painter.drawEllipse(
                QPointF(speck.x * width(), speck.y * height()), speck.diameter / 2, speck.diameter / 2);
        }
    }
    // A plain copy of the part asked for: no gradient is filled again for a mascot frame.
    QPainter painter(this);
    // The source rectangle is in the picture's device pixels: the part (10, 10, 50, 20) at ratio 2
    // is read from (20, 20, 100, 40).
    const QRect part = event->rect();
    painter.drawPixmap(part, m_picture,
        QRectF(part.x() * ratio, part.y() * ratio, part.width() * ratio, part.height() * ratio).toRect());
}

void OnboardingBackground::changeEvent(QEvent* event)
{
    // The theme is compared by its address, which can stay the same while the colours change, so a
    // palette change drops the picture outright.
    if (event->type() == QEvent::PaletteChange)
        m_picture = QPixmap();
    QWidget::changeEvent(event);
}

namespace {

// Turns a step into a place along the row. Welcome lies one place before the first dot, so all
// dots are upcoming; any other step outside the row lies one place after the last, so all dots are
// past.
double rowIndex(OnboardingStep step)
{
    const auto& steps = OnboardingSteps::progressSteps;
    const auto at = std::find(steps.begin(), steps.end(), step);
    if (at != steps.end())
        return double(at - steps.begin());
    return step == OnboardingStep::welcome ? -1.0 : double(steps.size());
}

} // namespace

// Both values are told to play under reduced motion too, because setCurrent() and setShown()
// choose the calmer or shorter movement themselves.
OnboardingProgressView::OnboardingProgressView(QWidget* parent)
    : QWidget(parent)
    , m_position(new MotionValue(this, rowIndex(OnboardingStep::welcome), UnderReducedMotion::play))
    , m_opacity(new MotionValue(this, 1.0, UnderReducedMotion::play))
{
    connect(m_position, &MotionValue::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_opacity, &MotionValue::valueChanged, this, qOverload<>(&QWidget::update));
    // A fade-out ends by hiding the widget. A fade turned round halfway arrives at 1 and leaves it
    // shown.
    connect(m_opacity, &MotionValue::arrived, this, [this](double value) {
        if (value <= 0.0)
            hide();
    });
    setObjectName(OnboardingIds::progress);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(OnboardingLabels::progressText(m_current, int(OnboardingSteps::progressSteps.size())));
}

OnboardingProgressView::~OnboardingProgressView()
{
    // Ended while this is still a whole view, so neither value can signal into it after its
    // members are gone.
    delete m_position;
    delete m_opacity;
}

void OnboardingProgressView::setShown(bool shown, bool fade)
{
    const double target = shown ? 1.0 : 0.0;
    if (!fade) {
        m_opacity->setValue(target);
        setVisible(shown);
        return;
    }
    // isHidden() is about this widget's own flag, not its parent's. A fade-in has to start from 0
    // before show(), or the row would flash at its old opacity.
    if (shown && isHidden()) {
        m_opacity->setValue(0.0);
        show();
    }
    // A hidden row has nothing to fade out, and a fade already on its way to the target is not
    // started over.
    if (isHidden() || m_opacity->target() == target)
        return;
    // The same fade as the step's buttons, shorter under reduced motion.
    const double seconds = MotionPreference::instance().reducedMotion() ? 0.2 : 0.35;
    m_opacity->animateTo(target, seconds, Motion::fadeEase());
}

void OnboardingProgressView::setCurrent(OnboardingStep step)
{
    // Setting the same step again must not restart a movement that is under way.
    if (step == m_current)
        return;
    // The step and its spoken name change at once, while the painted row travels there through
    // m_position.
    m_current = step;
    setAccessibleName(OnboardingLabels::progressText(m_current, int(OnboardingSteps::progressSteps.size())));
    if (MotionPreference::instance().reducedMotion())
        m_position->animateTo(rowIndex(step), 0.2, QEasingCurve(QEasingCurve::InOutQuad));
    else
        m_position->springTo(rowIndex(step), { 0.55, 0.86 });
    update();
}

QSize OnboardingProgressView::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int caption = QFontMetrics(theme.typography.font(FontStyleToken::labelMicro)).height();
    return { kProgressMaxWidth, dotSize + kCaptionGap + caption };
}

void OnboardingProgressView::changeEvent(QEvent* event)
{
    // The captions are looked up at each paint, but the accessible name is stored text and has to
    // be made again in the new language.
    if (event->type() == QEvent::LanguageChange)
        setAccessibleName(
            OnboardingLabels::progressText(m_current, int(OnboardingSteps::progressSteps.size())));
    QWidget::changeEvent(event);
}

void OnboardingProgressView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& steps = OnboardingSteps::progressSteps;
    const int count = int(steps.size());
    // Above the maximum width the row keeps its size and is centred.
    const double rowWidth = std::min<double>(width(), kProgressMaxWidth);
    const double left = (width() - rowWidth) / 2;
    // The space left over by the dots is split between them. Six dots of 20 points in 520 would
    // leave (520 - 120) / 5 = 80; the check keeps a single dot from dividing by zero.
    const double gap = count > 1 ? (rowWidth - count * dotSize) / (count - 1) : 0;
    const QColor yellow = theme.colour(TARNWICK_COLOUR(ds.accent.yellow));
    const QColor primary = theme.colour(TARNWICK_COLOUR(ds.text.primary));
    const double at = m_position->value();
    const double shown = m_opacity->value();
    painter.setOpacity(shown);
    const bool grows = !MotionPreference::instance().reducedMotion();
    // Draws `paint` about the dot's centre at `amount` of full opacity and, growing, of 0.4 to full size.
    const auto layer = [&](const QRectF& dot, double amount, bool scales, const auto& paint) {
        if (amount <= 0.0)
            return;
        painter.save();
        // setOpacity() replaces the painter's opacity and does not multiply it, so the fade of the
        // whole row has to be included here again.
        painter.setOpacity(std::min(amount, 1.0) * shown);
        if (scales && grows && amount < 1.0) {
            // Half the amount gives a scale of 0.4 + 0.3 = 0.7. Moving the origin to the dot's
            // centre and back makes it grow from the middle.
            const double scale = 0.4 + 0.6 * amount;
            painter.translate(dot.center());
            painter.scale(scale, scale);
            painter.translate(-dot.center());
        }
        paint();
        painter.restore();
    };
    for (int i = 0; i < count; ++i) {
        const OnboardingStep step = steps[size_t(i)];
        const QRectF dot(left + i * (dotSize + gap), 0, dotSize, dotSize);
        // The three shares add up to 1 for each dot. With the row at 1.25, dot 1 is 0.25 past and
        // 0.75 current, and dot 2 is 0.25 current and 0.75 upcoming, so neighbours cross-fade as
        // the row moves.
        const double past = std::clamp(at - i, 0.0, 1.0);
        const double upcoming = std::clamp(i - at, 0.0, 1.0);
        const double current = 1.0 - std::clamp(std::abs(at - i), 0.0, 1.0);
        if (i + 1 < count) {
            const QRectF track(dot.right(), dot.center().y() - 1.5, gap, 3);
            painter.setPen(Qt::NoPen);
            painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.overlay.white18)));
            painter.drawRoundedRect(track, 1.5, 1.5);
            // Full once the dot it leads to is reached, filling from its leading end as the row moves.
            if (const double fill = std::clamp(at - i, 0.0, 1.0); fill > 0.0) {
                // At 1.25 the track after dot 0 is full and the track after dot 1 is a quarter
                // filled.
                painter.setBrush(yellow);
                painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * fill, 3), 1.5, 1.5);
            }
        }
        layer(dot, past, true, [&] {
            painter.setPen(Qt::NoPen);
            painter.setBrush(yellow);
            painter.drawEllipse(dot);
            const QImage check = ImageAssets::render(ImageResources::Icons::checkMark, QSize(12, 12),
                theme.colour(TARNWICK_COLOUR(ds.brand.navy)), devicePixelRatioF());
            painter.drawImage(QRectF(dot.center() - QPointF(6, 6), QSizeF(12, 12)), check);
        });
        layer(dot, current, true, [&] {
            painter.setPen(QPen(yellow, 2));
            painter.setBrush(theme.colour(TARNWICK_COLOUR(ds.overlay.white18)));
            painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
            painter.setFont(theme.typography.font(FontStyleToken::labelCount));
            painter.setPen(primary);
            painter.drawText(
                dot, Qt::AlignCenter, QString::number(OnboardingSteps::position(step).value_or(0)));
        });
        // The caption fades with its dot but keeps its size.
        layer(dot, current, false, [&] {
            painter.setPen(primary);
            painter.setFont(theme.typography.font(FontStyleToken::labelMicro));
            const QString caption = OnboardingLabels::label(step).toUpper();
            // The caption can be wider than its dot, so its box is measured from the text and
            // centred under the dot, with 2 points to spare against clipping.
            const double captionWidth = painter.fontMetrics().horizontalAdvance(caption) + 2;
            painter.drawText(QRectF(dot.center().x() - captionWidth / 2, dot.bottom() + kCaptionGap,
                                 captionWidth, painter.fontMetrics().height()),
                Qt::AlignCenter, caption);
        });
        layer(dot, upcoming, false, [&] {
            painter.setPen(Qt::NoPen);
            painter.setBrush(faded(theme.colour(TARNWICK_COLOUR(ds.brand.periwinkle)), 0.7));
            // Drawn 10 points narrower than the full dot, so steps still to come look smaller.
            painter.drawEllipse(dot.adjusted(5, 5, -5, -5));
        });
    }
}

// Without a clock the mascot stands still, since movesAtAll() is then false and seconds() gives 0.
// A given `reducesMotion` governs the pose and the float; the stage's change of size asks
// MotionPreference directly.
OnboardingMascotView::OnboardingMascotView(
    const Clock* clock, std::function<bool()> reducesMotion, TimerFactory* frameTimers, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_reducesMotion(reducesMotion ? std::move(reducesMotion)
                                    : [] { return MotionPreference::instance().reducedMotion(); })
    , m_frames(frameTimers ? frameTimers->makeTimer() : QtTimerFactory().makeTimer())
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The frame timer is reconsidered as soon as the preference changes, without waiting for the
    // next step.
    connect(&MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this,
        &OnboardingMascotView::updateFrames);
    m_edge = new MotionValue(this, stageEdgeFor(m_hero, m_compact), UnderReducedMotion::play);
    m_fromEdge = m_edge->value();
    m_fromMascot = mascotSizeFor(m_hero, m_compact);
    // The mascot scales with the stage, so its picture and place are out of date at each new edge.
    // The new size hint leads the layout to resize the widget, and resizeEvent() then drops the
    // stage picture.
    connect(m_edge, &MotionValue::valueChanged, this, [this] {
        m_figure = QPixmap();
        m_figureAt.reset();
        updateGeometry();
        update();
    });
}

OnboardingMascotView::~OnboardingMascotView()
{
    delete m_edge;
}

void OnboardingMascotView::resizeStage()
{
    const double target = stageEdgeFor(m_hero, m_compact);
    // The starting edge must be read before the movement begins; mascotSize() measures progress
    // from it.
    m_fromEdge = m_edge->value();
    m_fromMascot = mascotSize();
    // With the step change: a spring, or a short ease under reduced motion.
    if (MotionPreference::instance().reducedMotion())
        m_edge->animateTo(target, 0.2, QEasingCurve(QEasingCurve::InOutQuad));
    else
        m_edge->springTo(target, { 0.55, 0.86 });
}

void OnboardingMascotView::setHero(bool hero)
{
    if (hero == m_hero)
        return;
    // Read before m_hero flips, because mascotSize() then answers for the new target.
    // resizeStage() stores a reading taken after the flip, so this one is put back over it below.
    const int mascotBefore = mascotSize();
    m_hero = hero;
    m_stage = QPixmap();
    m_figure = QPixmap();
    m_figureAt.reset();
    resizeStage();
    m_fromMascot = mascotBefore;
    updateGeometry();
    updateFrames();
    update();
}

void OnboardingMascotView::showStep(bool closingPage, bool forward, bool animate)
{
    // Taken before m_motion changes, as stepChanged() needs to know whether the lift was still
    // short of 1. Without movement the mascot jumps straight to the pose of the new page.
    const OnboardingMascotPose before = m_motion.poseAt(seconds());
    if (animate && movesAtAll())
        m_motion.stepChanged(seconds(), forward, closingPage, before.lift < 1);
    else
        m_motion.jumpTo(closingPage);
    m_figureAt.reset();
    updateFrames();
    update();
}

// Poses depend on the time itself and not on a count of frames, so a late or skipped frame does
// not slow the movement.
double OnboardingMascotView::seconds() const
{
    return m_clock ? double(m_clock->now().toMSecsSinceEpoch()) / 1000.0 : 0.0;
}

bool OnboardingMascotView::movesAtAll() const
{
    return m_clock && !m_reducesMotion();
}

OnboardingMascotPose OnboardingMascotView::pose() const
{
    return m_motion.poseAt(seconds());
}

// Just the hero mascot floats, and not while hidden or held still; the offset is then 0, its
// resting place.
double OnboardingMascotView::floatOffset() const
{
    return m_hero && movesAtAll() && isVisible() ? OnboardingMascotMotion::floatOffset(seconds()) : 0.0;
}

bool OnboardingMascotView::isDrawingFrames() const
{
    return m_frames->isActive();
}

int OnboardingMascotView::fullFrameInterval() const
{
    const QScreen* shown = screen();
    const double rate = shown && shown->refreshRate() > 1 ? shown->refreshRate() : 60.0;
    // One frame of the screen in whole milliseconds: 60 Hz gives 17 and 144 Hz gives 7. The floor
    // of 4 holds back very fast screens, and 60 Hz stands in when no usable rate is known.
    return std::max(4, int(std::lround(1000.0 / rate)));
}

// Tries the coming beats one by one and returns the wait until the first on which the rounded
// corner differs. If that is the third beat, the wait is three times floatFrameMs; if none of the
// 24 tried moves the picture, it waits 25 beats.
int OnboardingMascotView::nextFloatFrame() const
{
    // A wake-up costs more than the frame it draws: skip the beats on which the picture would not move.
    const double now = seconds();
    // Compared with the place last drawn, so a small drift since then still counts.
    const QPointF shown = m_figureAt ? *m_figureAt : figureCorner(floatOffset());
    for (int beats = 1; beats < kFloatLookAhead; ++beats) {
        const double then = now + beats * floatFrameMs / 1000.0;
        if (figureCorner(OnboardingMascotMotion::floatOffset(then)) != shown)
            return beats * floatFrameMs;
    }
    return kFloatLookAhead * floatFrameMs;
}

void OnboardingMascotView::updateFrames()
{
    const bool springs = !m_motion.isSettledAt(seconds());
    // Frames are needed while the widget is visible, motion is allowed and there is something to
    // move: the hero's float or a pose that has not settled.
    if (!isVisible() || !movesAtAll() || !(m_hero || springs)) {
        m_frames->stop();
        // Motion turned off mid-float: the mascot goes back to its place.
        if (m_figureAt && *m_figureAt != figureCorner(floatOffset())) {
            // With the place forgotten, the next paint works it out again from an offset of 0.
            m_figureAt.reset();
            update();
        }
        return;
    }
    const int interval = springs ? fullFrameInterval() : nextFloatFrame();
    // Restarting a running timer at the same interval would push its next tick back, and repeated
    // calls could starve it.
    if (m_frames->isActive() && interval == m_frameInterval)
        return;
    m_frameInterval = interval;
    m_frames->start(interval, [this] { frame(); });
}

void OnboardingMascotView::frame()
{
    // An empty m_figureAt at rest means no settled picture has been painted since the springs
    // ended. The paint asked for here fills it in, and later frames can take the cheaper branch.
    if (!m_motion.isSettledAt(seconds()) || !m_figureAt) {
        // Springing, or just come to rest: the whole stage, once per frame.
        m_figureAt.reset();
        update();
    } else if (const QPointF next = figureCorner(floatOffset()); next != *m_figureAt) {
        // Both the old and the new place are repainted; the old one has to be covered by the stage
        // again.
        update(figureBounds(*m_figureAt).united(figureBounds(next)));
        m_figureAt = next;
    }
    // Chooses the next wait afresh, so the timer falls from the screen's rate to float beats once
    // the springs settle.
    updateFrames();
}

void OnboardingMascotView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The clock ran on while the widget was hidden, so the remembered place no longer fits the
    // float.
    m_figureAt.reset();
    updateFrames();
}

void OnboardingMascotView::hideEvent(QHideEvent* event)
{
    m_frames->stop();
    QWidget::hideEvent(event);
}

void OnboardingMascotView::resizeEvent(QResizeEvent* event)
{
    // The stage fills the widget and depends on its size. The mascot's picture does not, and is
    // kept.
    m_stage = QPixmap();
    m_figureAt.reset();
    QWidget::resizeEvent(event);
}

void OnboardingMascotView::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    m_stage = QPixmap();
    m_figure = QPixmap();
    m_figureAt.reset();
    // A new window size is no step change: the stage takes its size at once.
    m_edge->setValue(stageEdgeFor(m_hero, m_compact));
    updateGeometry();
    update();
}

void OnboardingMascotView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        m_stage = QPixmap();
    QWidget::changeEvent(event);
}

int OnboardingMascotView::stageEdgeFor(bool hero, bool compact)
{
    return hero ? (compact ? kCompactHeroStage : kHeroStage) : kStepStage;
}

int OnboardingMascotView::mascotSizeFor(bool hero, bool compact)
{
    return hero ? (compact ? kCompactHeroMascot : kHeroMascot) : kStepMascot;
}

QSize OnboardingMascotView::sizeHint() const
{
    // Follows the edge as it animates, so the layout around the stage moves with it. The hint may
    // be asked for before the constructor has made m_edge, hence the fallback.
    const int edge = m_edge ? int(std::lround(m_edge->value())) : stageEdgeFor(m_hero, m_compact);
    return { edge, edge };
}

int OnboardingMascotView::mascotSize() const
{
    const int target = mascotSizeFor(m_hero, m_compact);
    // Outside a movement the target size holds. An equal start and target would divide by zero
    // below.
    if (!m_edge || !m_edge->isRunning() || m_edge->target() == m_fromEdge)
        return target;
    // As far between the old and the new size as the stage is (a spring may pass its mark a little).
    const double along = (m_edge->value() - m_fromEdge) / (m_edge->target() - m_fromEdge);
    // From a step to the full hero the stage goes from 84 to 240 and the mascot from 58 to 170. At
    // an edge of 162 it is halfway, so the mascot is 58 + 112 * 0.5 = 114.
    return int(std::lround(m_fromMascot + (target - m_fromMascot) * along));
}

// Gives the top left corner of the picture made by figurePicture(), margins included, so both must
// measure the margins alike. A positive offset moves it down.
QPointF OnboardingMascotView::figureCorner(double offset) const
{
    PobbiRig rig;
    rig.size = mascotSize();
    rig.lift = m_motion.poseAt(seconds()).lift;
    const double ratio = devicePixelRatioF();
    const QPointF centre = QRectF(rect()).center();
    const QPointF corner
        = centre - QPointF(rig.size / 2 + kFigureMargin, rig.size / 2 - offset + onboardingFigureTop(rig));
    // Rounded to whole device pixels, so the picture is copied without blurring and two places can
    // be compared exactly. At ratio 2 a corner at 30.3 becomes 61 / 2 = 30.5.
    return { std::round(corner.x() * ratio) / ratio, std::round(corner.y() * ratio) / ratio };
}

QRect OnboardingMascotView::figureBounds(QPointF corner) const
{
    PobbiRig rig;
    rig.size = mascotSize();
    rig.lift = m_motion.poseAt(seconds()).lift;
    // The size matches the picture made by figurePicture(). Rounding outwards takes in pixels that
    // are partly covered, so a repaint leaves no trace of the old place.
    return QRectF(
        corner, QSizeF(rig.size + 2 * kFigureMargin, rig.size + onboardingFigureTop(rig) + kFigureMargin))
        .toAlignedRect();
}

const QPixmap& OnboardingMascotView::stagePicture(const Theme& theme)
{
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_stage.size() == pixels && m_stage.devicePixelRatio() == ratio && m_stageTheme == &theme)
        return m_stage;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One point is kept free all round, so the antialiased rim is not cut off by the picture's
    // edge.
    const QRectF stage = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_hero) {
        QRadialGradient glow(stage.center(), stage.width() / 2);
        const QColor white = theme.colour(TARNWICK_COLOUR(ds.text.primary));
        glow.setColorAt(0, faded(white, 0.14));
        glow.setColorAt(1, faded(white, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(stage);
        QPen ring(faded(theme.colour(TARNWICK_COLOUR(ds.accent.yellow)), 0.55), 1.5);
        // Qt counts dashes in pen widths, so 5 / 1.5 makes dashes and gaps 5 points long with this
        // 1.5-point pen.
        ring.setDashPattern({ 5 / 1.5, 5 / 1.5 });
        ring.setCapStyle(Qt::FlatCap);
        painter.setPen(ring);
        painter.setBrush(Qt::NoBrush);
        // Pulled in by half the pen's width, so the outer side of the ring meets the edge of the
        // glow.
        painter.drawEllipse(stage.adjusted(0.75, 0.75, -0.75, -0.75));
    } else {
        const ThemeGradientStyle disc { &ThemeGradients::dsBrandHero, ThemeGradient::topToBottom(), 1.0 };
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.overlay.white18)), 1));
        painter.setBrush(disc.resolve(theme, stage));
        painter.drawEllipse(stage.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    // The painter has to let go of the image before it is moved into the pixmap.
    painter.end();
    m_stage = QPixmap::fromImage(std::move(image));
    m_stageTheme = &theme;
    return m_stage;
}

const QPixmap& OnboardingMascotView::figurePicture(const OnboardingMascotPose& pose)
{
    const double ratio = devicePixelRatioF();
    // The size is not compared here, so code that changes the mascot's size must drop m_figure
    // itself, as setHero(), setCompact() and the edge's handler do.
    if (!m_figure.isNull() && m_figurePose == pose && m_figure.devicePixelRatio() == ratio)
        return m_figure;
    PobbiRig rig;
    rig.size = mascotSize();
    rig.lift = pose.lift;
    rig.squash = pose.squash;
    rig.tilt = pose.tilt;
    const int top = onboardingFigureTop(rig);
    const QSizeF logical(rig.size + 2 * kFigureMargin, rig.size + top + kFigureMargin);
    QImage image((logical * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    rig.paint(painter, QPointF(kFigureMargin, top));
    painter.end();
    m_figure = QPixmap::fromImage(std::move(image));
    m_figurePose = pose;
    return m_figure;
}

void OnboardingMascotView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(QPoint(0, 0), stagePicture(ThemeEnvironment::themeFor(this)));
    // A settled pose is copied from the kept picture. Its place is the one frame() chose, which
    // lies within the area frame() asked to repaint.
    if (m_motion.isSettledAt(seconds())) {
        // At rest the mascot is one picture, copied to whole device pixels where the float puts it.
        if (!m_figureAt)
            m_figureAt = figureCorner(floatOffset());
        painter.drawPixmap(*m_figureAt, figurePicture(pose()));
        return;
    }
    // While the springs move, the pose differs from frame to frame and a kept picture would be
    // used once, so the rig is painted directly. m_figureAt is not set here, which tells frame()
    // to go on repainting the whole stage.
    const OnboardingMascotPose now = pose();
    PobbiRig rig;
    rig.size = mascotSize();
    rig.lift = now.lift;
    rig.squash = now.squash;
    rig.tilt = now.tilt;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF centre = QRectF(rect()).center();
    rig.paint(painter, centre - QPointF(rig.size / 2, rig.size / 2 - floatOffset()));
}

OnboardingStatusLine::OnboardingStatusLine(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(OnboardingIds::statusLine);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(ThemeSpacing {}.sm));
    m_onIcon = new ThemeIconView(ImageResources::Symbols::checkmarkCircleFill, &ThemeIconSizes::sm,
        TARNWICK_COLOUR(ds.status.successSolid), this);
    m_offIcon = new ThemeIconView(
        ImageResources::Icons::infoCircle, &ThemeIconSizes::sm, TARNWICK_COLOUR(ds.accent.yellow), this);
    m_text = new ThemedLabel(QString(), FontStyleToken::bodyStrong, TARNWICK_COLOUR(ds.text.primary),
        ThemedLabel::Lines::wrap, this);
    layout->addWidget(m_onIcon, 0, Qt::AlignVCenter);
    layout->addWidget(m_offIcon, 0, Qt::AlignVCenter);
    layout->addWidget(m_text, 1);
    // The line starts as off, with the yellow icon and no text, until setStatus() is called.
    m_onIcon->hide();
}

void OnboardingStatusLine::setStatus(bool isOn, const LocalizedText& text)
{
    m_isOn = isOn;
    // One of the two icons is shown at a time, and the hidden one takes no room, so the text keeps
    // its place if both are the same width.
    m_onIcon->setVisible(isOn);
    m_offIcon->setVisible(!isOn);
    m_text->setSource(text);
}

QString OnboardingStatusLine::text() const
{
    return m_text->fullText();
}

QWidget* makeOnboardingStepMessage(const ThemedLabel::Text& text, QWidget* parent)
{
    auto* label = new ThemedLabel(text, FontStyleToken::bodyLarge, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::wrap, parent);
    return label;
}

namespace {

// A card on the backdrop: the surface at 70 % with a hairline inside its edge.
class OnboardingCard final : public QWidget
{
public:
    explicit OnboardingCard(QWidget* parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const Theme& theme = ThemeEnvironment::themeFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = theme.radii.lg;
        const double stroke = theme.strokes.xs;
        // A pen is drawn half on each side of its path. Pulling the box in by half the stroke
        // keeps the whole hairline inside the widget: a stroke of 1 moves it by 0.5.
        const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
        painter.setBrush(faded(theme.colour(TARNWICK_COLOUR(ds.surface.card)), 0.7));
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.overlay.white12)), stroke));
        painter.drawRoundedRect(box, radius, radius);
    }
};

QWidget* makeOnboardingFeatureRow(const OnboardingFeature& feature, QWidget* parent)
{
    auto* row = new RowView(Qt::AlignTop, &ThemeSpacing::md, parent);
    auto* icon = new ThemeIconView(
        feature.icon, IconSizeToken::constant(18), TARNWICK_COLOUR(ds.accent.yellow), row);
    // The 18-point icon stands on a 32-point backdrop, which leaves 7 points around it.
    icon->setFixedSize(32, 32);
    icon->setBackdrop(TARNWICK_COLOUR(ds.overlay.white12));
    row->addWidget(icon);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, row);
    texts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    texts->addWidget(new ThemedLabel(feature.title, FontStyleToken::titleRow,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, texts));
    auto* message = new ThemedLabel(feature.message, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, texts);
    texts->addWidget(message);
    // The stretch gives the texts the rest of the width, which is what their wrapping lines are
    // fitted to.
    row->addWidget(texts, 1);
    return row;
}

} // namespace

// Makes one row per feature inside a single card. The features are read during this call, and the
// rows belong to the card, so deleting the card removes them.
QWidget* makeOnboardingFeatureList(std::span<const OnboardingFeature> features, QWidget* parent)
{
    auto* card = new OnboardingCard(parent);
    auto* layout = new QVBoxLayout(card);
    // The padding comes from a default ThemePadding and not from the theme around the widget, so
    // it is fixed when the card is made.
    const int pad = int(ThemePadding {}.lg);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(ThemeSpacing {}.lg));
    for (const OnboardingFeature& feature : features)
        layout->addWidget(makeOnboardingFeatureRow(feature, card));
    return card;
}

OnboardingChip::OnboardingChip(ThemedLabel::Text text, bool isDashed, QWidget* parent)
    : QAbstractButton(parent)
    , m_dashed(isDashed)
    , m_text(std::move(text))
    , m_onness(new MotionValue(this, 0.0, UnderReducedMotion::play))
{
    // The width depends on this value too, so each change calls for a new layout as well as a
    // repaint.
    connect(m_onness, &MotionValue::valueChanged, this, [this] {
        updateGeometry();
        update();
    });
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(resolvedText(m_text));
}

OnboardingChip::~OnboardingChip()
{
    delete m_onness;
}

void OnboardingChip::setIcon(const QIcon& icon)
{
    QAbstractButton::setIcon(icon);
    // An icon adds 24 points to the width, 18 and a gap of 6, unless the chip is dashed and has
    // that room already.
    updateGeometry();
}

void OnboardingChip::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    // The selection is otherwise just painted, so it is put into words for screen readers.
    setAccessibleDescription(on ? QStringLiteral("selected") : QString());
    if (MotionPreference::instance().reducedMotion())
        m_onness->animateTo(on ? 1.0 : 0.0, 0.2, QEasingCurve(QEasingCurve::InOutQuad));
    else
        m_onness->springTo(on ? 1.0 : 0.0, { 0.3, 0.7 });
    updateGeometry();
    update();
}

// For a text 60 points wide the chip needs 24 + 60 = 84, with an icon 108, and switched on 124. A
// dashed chip without an icon takes the same room for its plus sign. The clamp keeps a spring that
// overshoots from making the chip wider than its final size.
QSize OnboardingChip::sizeHint() const
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QFontMetrics metrics(theme.typography.font(FontStyleToken::bodySecondaryStrong));
    int width = 2 * kChipPadding + metrics.horizontalAdvance(resolvedText(m_text));
    if (!icon().isNull() || m_dashed)
        width += kChipIcon + 6;
    // The check mark's room opens and closes with it.
    width += qRound((10 + 6) * std::clamp(m_onness->value(), 0.0, 1.0));
    return { width, kChipHeight };
}

void OnboardingChip::changeEvent(QEvent* event)
{
    // The accessible name is stored text, and the translated label may have another width, so both
    // are renewed.
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(resolvedText(m_text));
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

void OnboardingChip::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor yellow = theme.colour(TARNWICK_COLOUR(ds.accent.yellow));
    // `on` may go past 1 as the spring overshoots, which lets the check mark swell for a moment.
    // Colours, opacity and line width use the clamped `amount`, as they have no meaning beyond the
    // ends.
    const double on = m_onness->value();
    const double amount = std::clamp(on, 0.0, 1.0);
    const auto mix = [amount](const QColor& off, const QColor& to) {
        return QColor::fromRgbF(float(off.redF() + (to.redF() - off.redF()) * amount),
            float(off.greenF() + (to.greenF() - off.greenF()) * amount),
            float(off.blueF() + (to.blueF() - off.blueF()) * amount),
            float(off.alphaF() + (to.alphaF() - off.alphaF()) * amount));
    };
    // The outline thickens from 1 to 1.5 points as the chip turns on, and the box is pulled in by
    // half of that so the line stays inside the widget.
    const double line = 1.0 + 0.5 * amount;
    const QRectF box = QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPen outline(mix(theme.colour(m_dashed ? TARNWICK_COLOUR(ds.overlay.white35)
                                           : TARNWICK_COLOUR(ds.overlay.white12)),
                     yellow),
        line);
    // Dashes are counted in pen widths, so dividing by `line` keeps them 4 points long with gaps
    // of 3 while the outline thickens.
    if (m_dashed)
        outline.setDashPattern({ 4 / line, 3 / line });
    painter.setPen(outline);
    painter.setBrush(mix(theme.colour(TARNWICK_COLOUR(ds.overlay.white8)), faded(yellow, 0.16)));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    if (hasFocus()) {
        painter.setPen(QPen(theme.colour(TARNWICK_COLOUR(ds.data.focus)), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(1, 1, -1, -1), box.height() / 2 - 1, box.height() / 2 - 1);
    }
    // Set after the box and focus ring are painted, so hovering dims the icon, the text and the
    // check mark and leaves the background as it is.
    if (underMouse())
        painter.setOpacity(0.85);

    double x = kChipPadding;
    const QColor textColour = theme.colour(TARNWICK_COLOUR(ds.text.primary));
    // An icon wins over the plus sign when a dashed chip has both. `x` moves on by the same 24
    // points in either case, matching sizeHint().
    if (!icon().isNull()) {
        AppIconView::paintIcon(painter, icon(), QRectF(x, (height() - kChipIcon) / 2.0, kChipIcon, kChipIcon),
            devicePixelRatioF());
        x += kChipIcon + 6;
    } else if (m_dashed) {
        painter.setPen(QPen(textColour, 2));
        const QPointF centre(x + kChipIcon / 2.0, height() / 2.0);
        painter.drawLine(centre - QPointF(5, 0), centre + QPointF(5, 0));
        painter.drawLine(centre - QPointF(0, 5), centre + QPointF(0, 5));
        x += kChipIcon + 6;
    }
    painter.setFont(theme.typography.font(FontStyleToken::bodySecondaryStrong));
    painter.setPen(textColour);
    const QString text = resolvedText(m_text);
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    painter.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    if (on > 0.0) {
        // The check mark scales in about its centre as it fades in (only fades under reduced motion).
        const QImage check = ImageAssets::render(
            ImageResources::Icons::checkMark, QSize(10, 10), yellow, devicePixelRatioF());
        const QRectF spot(x + textWidth + 6, (height() - 10) / 2.0, 10, 10);
        const double scale = MotionPreference::instance().reducedMotion() ? 1.0 : std::max(on, 0.0);
        // Multiplied with the current opacity to keep the hover dimming: halfway on under the
        // mouse gives 0.85 * 0.5 = 0.425.
        painter.setOpacity(painter.opacity() * amount);
        painter.translate(spot.center());
        painter.scale(scale, scale);
        painter.translate(-spot.center());
        painter.drawImage(spot, check);
    }
}

} // namespace tarnwick
