/*
 * Builds the painted and animated pieces of the berry page: icons, progress bars, portraits, a
 * rolling total, chips, cards and the growth banner. A piece that animates holds a BerryMotion,
 * registers itself with add() and is repainted from its frames. Pictures that run on take their
 * pose from timelineSeconds(), while springs and slides store a start time and work out their
 * position from the time elapsed since, so a late frame changes smoothness but not duration. Each
 * transition has one resting state, reached in the same way whether it ran its course, was stopped
 * because motion is no longer allowed, or never began. A motion has to be set before the change it
 * should animate, since without one the new state shows at once.
 */
#include "TarnwickApp/Screens/Garden/BerryPieces.h"

#include "TarnwickApp/Garden/GardenPalette.h"
#include "TarnwickApp/Screens/Garden/GardenColours.h"
#include "TarnwickApp/Screens/Garden/GardenPaint.h"
#include "TarnwickApp/Screens/Garden/GardenVisitorPaint.h"
#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

// A berry of a kind at painters' time `t`: halo, berry, three stars for a glowing rare kind.
void paintIconBerry(QPainter& painter, BerryKind kind, const QPointF& centre, double r, bool glow,
    const std::optional<QColor>& silhouette, double t)
{
    // The same test as BerryIcon::glows(), so an icon that gets no frames also paints no halo or
    // stars. The two must stay alike.
    const bool glows = glow && berrykind::isRare(kind) && !silhouette;
    if (glows) {
        painter.save();
        painter.setOpacity(BerryIcon::glowOpacity(t));
        // The halo keeps its full colour out to 0.35 of its radius, about 0.65 r from the centre,
        // then fades to nothing at 1.85 r. The berry is painted afterwards and covers the middle.
        QRadialGradient halo(centre, 1.85 * r);
        QColor colour = gardenpaint::color(berrykind::glow(kind));
        halo.setColorAt(0.35, colour);
        colour.setAlphaF(0);
        halo.setColorAt(1, colour);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(centre, 1.85 * r, 1.85 * r);
        painter.restore();
    }
    const QColor outline = silhouette.value_or(gardenpaint::inkColor());
    // The last argument grows with the berry but has a floor: r = 17 gives 2.55, while r = 7.5
    // would give 1.125 and is raised to 1.4.
    gardenpaint::berry(
        painter, kind, glow, silhouette, outline, centre.x(), centre.y(), r, t, std::max(0.15 * r, 1.4));
    if (!glows)
        return;
    static const double arms[] = { 0.38, 0.26, 0.22 };
    static const QPointF offsets[] = { { 1.25, -0.95 }, { -1.3, -0.2 }, { 0.95, 0.95 } };
    // Each star runs 2.1 radians ahead of the one before, so they do not pulse in step. s swings
    // between 0 and 1, taking opacity from 0.2 to 1 and size from 0.6 to 1 of the arm. At t = 0
    // the first star has s = 0.5: opacity 0.6 and 0.8 of its arm, which is 0.304 r.
    for (int i = 0; i < 3; ++i) {
        const double s = std::sin(2.8 * t + i * 2.1) * 0.5 + 0.5;
        painter.save();
        painter.setOpacity(0.2 + 0.8 * s);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gardenpaint::color(sparkleColour(kind)));
        const QPointF at = centre + offsets[i] * r;
        painter.drawPath(gardenpaint::sparklePath(at.x(), at.y(), (0.6 + 0.4 * s) * arms[i] * r));
        painter.restore();
    }
}

} // namespace

// The widget's size is fixed here from radius and count, which never change afterwards. Mouse
// events pass through to whatever the icon lies on.
BerryIcon::BerryIcon(BerryKind kind, double radius, bool glow, int count, bool silhouette, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_radius(radius)
    , m_glow(glow)
    , m_count(count)
    , m_silhouette(silhouette)
{
    const int edge = side(radius, count);
    setFixedSize(edge, edge);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// paintEvent draws with r = size factor × radius, so half the side is 2 r. That leaves 0.15 r
// between the halo's 1.85 r and the edge, less the small downward shift of the centre.
int BerryIcon::side(double radius, int count)
{
    return qRound(4 * GardenModel::sizeFactor(count) * radius);
}

bool BerryIcon::glows() const
{
    return m_glow && berrykind::isRare(m_kind) && !m_silhouette;
}

// The sine is first brought to 0..1, then to 0.32..0.78, so the halo never vanishes or turns
// solid. One pulse takes 2π / 2.4, about 2.6 seconds.
double BerryIcon::glowOpacity(double t)
{
    return (std::sin(2.4 * t) * 0.5 + 0.5) * 0.46 + 0.32;
}

// The icon leaves its old motion before taking a new one, so no entry stays behind there. Passing
// null stops the pulse, and the closing update() repaints the icon in its resting look.
void BerryIcon::setMotion(BerryMotion* motion)
{
    if (m_motion)
        m_motion->remove(this);
    // Only a glowing icon changes from frame to frame; the others are painted once.
    m_motion = glows() ? motion : nullptr;
    if (m_motion)
        m_motion->add(this, BerryMotion::timelineIntervalMs);
    update();
}

void BerryIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = GardenModel::sizeFactor(m_count) * m_radius;
    const QPointF centre(width() / 2.0, height() / 2.0 + 0.1 * m_radius);
    // The silhouette colour is looked up at paint time, so a repaint follows the theme then in
    // force.
    std::optional<QColor> silhouette;
    if (m_silhouette)
        silhouette = ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.border.input));
    paintIconBerry(
        painter, m_kind, centre, r, m_glow, silhouette, m_motion ? m_motion->timelineSeconds() : 0);
}

BerryCluster::BerryCluster(int size, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The sprig is laid out in an 80 × 80 space with its origin in the middle; a size of 40 paints it
// at half scale. Width serves for both axes because the constructor makes the widget square. Order
// gives depth: leaves first, then the berries over them, the golden one last and on top. Each
// berry's last argument is 0.15 of its radius, as in paintIconBerry.
void BerryCluster::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(width() / 80.0, width() / 80.0);
    gardenpaint::leaf(painter,
        GardenRGB::hex(gardenpaint::toneHex(gardenpaint::gardenColours().scenes.clusterLeafLight)),
        { -6, -20 }, -150, 26, 2.2, 1.54);
    gardenpaint::leaf(painter,
        GardenRGB::hex(gardenpaint::toneHex(gardenpaint::gardenColours().scenes.clusterLeafDark)), { 6, -22 },
        -40, 24, 2.2, 1.54);
    const QColor ink = gardenpaint::inkColor();
    gardenpaint::berry(painter, BerryKind::raspberry, false, std::nullopt, ink, -13, 7, 15, 0, 2.25);
    gardenpaint::berry(painter, BerryKind::blueberry, false, std::nullopt, ink, 15, 10, 14, 0, 2.1);
    gardenpaint::berry(painter, BerryKind::golden, false, std::nullopt, ink, 3, -12, 11, 0, 1.65);
}

Capsule* makeBerryChip(const QString& text, bool accent, QWidget* parent, bool wraps)
{
    const ColourToken fill = accent ? TARNWICK_COLOUR(ds.brand.indigo) : TARNWICK_COLOUR(ds.surface.raised);
    Capsule::Look look { FontStyleToken::captionStrong,
        accent ? TARNWICK_COLOUR(ds.text.onBrand) : TARNWICK_COLOUR(ds.text.brand), fill, fill,
        &ThemePadding::sm, &ThemePadding::xxs };
    auto* chip = new Capsule(text, look, parent);
    // A chip that does not wrap is held to its own size, so a layout can neither squeeze nor
    // stretch it. A wrapping one keeps the capsule's policy and may be narrowed.
    if (wraps)
        chip->setLines(ThemedLabel::Lines::wrap);
    else
        chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// No motion is set yet, so the first fraction shows without a spring. The height is left to the
// owner, for example 6 in BerryNextVisitor.
GrowBar::GrowBar(double fraction, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFraction(fraction);
}

void GrowBar::setMotion(BerryMotion* motion)
{
    m_motion = motion;
}

void GrowBar::setFraction(double fraction)
{
    if (fraction == m_fraction)
        return;
    // The shown value has to be read before m_fraction changes, because shownFraction() aims at
    // m_fraction. A bar halfway from 0.2 to 0.5 shows 0.35; given 0.9 at that moment, it springs
    // on from 0.35 without a jump.
    const double shown = shownFraction();
    m_fraction = fraction;
    startSpring(shown);
}

void GrowBar::springFrom(double shown)
{
    startSpring(shown);
}

namespace {

double growBarClamped(double fraction)
{
    return fraction >= 0 ? std::min(fraction, 1.0) : 0; // NaN counts as 0
}

} // namespace

// Clearing m_start first leaves the bar at its target unless a new spring begins below. Both ends
// are compared after clamping, so going from 1 to 1.4 starts nothing. If no spring is needed or
// allowed, any earlier entry in the motion is removed.
void GrowBar::startSpring(double from)
{
    m_start.reset();
    m_from = growBarClamped(from);
    if (m_motion && m_motion->moves() && m_from != growBarClamped(m_fraction)) {
        m_start = m_motion->now();
        m_motion->add(
            this, BerryMotion::transitionIntervalMs,
            [this](const QDateTime& now) {
                // Once the settle time has passed, m_start is cleared before the last repaint, so
                // that repaint draws the exact target instead of a value within a thousandth of
                // it.
                if (m_start && m_start->msecsTo(now) / 1000.0 < spring.settleSeconds())
                    return true;
                m_start.reset();
                return false;
            },
            [this] { m_start.reset(); });
    } else if (m_motion) {
        m_motion->remove(this);
    }
    update();
}

// The position comes from the clock, not from a count of frames. The spring may overshoot: from
// 0.2 to 0.8 with p = 1.01 gives 0.806. The result can therefore pass 1 for a moment, and
// fillWidth() clamps it for painting.
double GrowBar::shownFraction() const
{
    const double to = growBarClamped(m_fraction);
    if (!m_start || !m_motion || !m_motion->moves())
        return to;
    const double p = spring.progress(m_start->msecsTo(m_motion->now()) / 1000.0);
    return m_from + (to - m_from) * p;
}

// In a bar 140 wide, 0.5 gives 70 and 0.02 gives 6 rather than 2.8. The outer min comes last so
// that a bar narrower than 6 is filled, not overrun.
double GrowBar::fillWidth(double fraction, double width)
{
    return std::min(std::max(6.0, width * growBarClamped(fraction)), width);
}

void GrowBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect());
    const double radius = track.height() / 2;
    painter.setBrush(ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.border.input)));
    painter.drawRoundedRect(track, radius, radius);
    const QRectF fill(track.topLeft(), QSizeF(fillWidth(shownFraction(), track.width()), track.height()));
    // The gradient spans the fill, not the track, so the end colour sits at the tip of the fill at
    // every fraction.
    QLinearGradient gradient(fill.topLeft(), fill.topRight());
    gradient.setColorAt(0, gardenpaint::gardenColours().scenes.meadow);
    gradient.setColorAt(1, gardenpaint::gardenColours().scenes.growthEnd);
    painter.setBrush(gradient);
    painter.drawRoundedRect(fill, radius, radius);
}

BerryVisitorPortrait::BerryVisitorPortrait(BerryVisitor visitor, QWidget* parent)
    : QWidget(parent)
    , m_visitor(visitor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BerryVisitorPortrait::setVisitor(BerryVisitor visitor)
{
    if (visitor == m_visitor)
        return;
    m_visitor = visitor;
    update();
}

// Unlike BerryIcon, a portrait registers with whatever motion it is given. It leaves the old one
// first, and null brings it back to the still picture at time 0.
void BerryVisitorPortrait::setMoving(BerryMotion* motion)
{
    if (m_motion)
        m_motion->remove(this);
    m_motion = motion;
    if (m_motion)
        m_motion->add(this, BerryMotion::timelineIntervalMs);
    update();
}

void BerryVisitorPortrait::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture is fitted into a 160 × 120 space by the tighter side. At 50 × 38 that is
    // min(0.317, 0.3125) = 0.3125, and the origin lies 10 units, here about 3 pixels, below the
    // centre.
    const double s = std::min(height() / 120.0, width() / 160.0);
    painter.translate(width() / 2.0, height() / 2.0 + 10 * s);
    painter.scale(s, s);
    gardenpaint::visitorPortrait(painter, m_visitor, m_motion ? m_motion->timelineSeconds() : 0);
}

// The value of a total while a change rolls in, painted over its label (hidden meanwhile, keeping its
// place): a character that stays stands still; one that changes rolls up and fades out while its
// successor rises from below.
class BerryTotalRoll final : public QWidget
{
public:
    // The label is borrowed for its font and colour and must outlive this widget. BerryTotalView
    // makes both and sets this one's geometry by hand, as it is in no layout.
    BerryTotalRoll(ThemedLabel* label, QWidget* parent)
        : QWidget(parent)
        , m_label(label)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void start(const QString& from, const QString& to, const QDateTime& at)
    {
        m_from = from;
        m_to = to;
        m_start = at;
    }
    double elapsed(const QDateTime& now) const { return m_start.msecsTo(now) / 1000.0; }
    // Painting uses this stored time and not the clock, so a repaint between two frames draws the
    // same picture again. The caller sets it after start() and on each frame.
    void setNow(const QDateTime& now) { m_now = now; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(m_label->font());
        painter.setPen(m_label->palette().color(QPalette::WindowText));
        const QFontMetricsF metrics(m_label->font());
        const QFontMetrics whole(m_label->font());
        // p may pass 1 and carries the characters slightly beyond their line; opacity needs the
        // clamped copy.
        const double p = BerryTotalView::spring.progress(elapsed(m_now));
        const double fade = std::clamp(p, 0.0, 1.0);
        const double lineHeight = metrics.height();
        // As the label places one line: right-aligned, centred vertically.
        const double baseline = (height() - whole.height()) / 2 + whole.ascent();
        // With right alignment, a character's x depends only on the text from it to the end, so a
        // longer number does not shift the digits that stay.
        const auto xOf = [&](const QString& text, qsizetype i) {
            return width() - metrics.horizontalAdvance(text.mid(i));
        };
        // The strings are matched from their right ends. For "98" to "102", 2 replaces 8, 0
        // replaces 9, and the 1 has no predecessor and only rises in.
        const qsizetype columns = std::max(m_from.size(), m_to.size());
        for (qsizetype k = 1; k <= columns; ++k) {
            const qsizetype i = m_to.size() - k;
            const qsizetype j = m_from.size() - k;
            const bool hasNew = i >= 0;
            const bool hasOld = j >= 0;
            // An equal character stands still only if its x is equal too. When the text after it
            // has changed width, it rolls like a changed one.
            if (hasNew && hasOld && m_to[i] == m_from[j] && xOf(m_to, i) == xOf(m_from, j)) {
                painter.drawText(QPointF(xOf(m_to, i), baseline), QString(m_to[i]));
                continue;
            }
            // The old character moves up by p lines as the new one comes from one line below. At p
            // = 0.5 each is half a line from the baseline at half opacity.
            if (hasOld) {
                painter.setOpacity(1 - fade);
                painter.drawText(QPointF(xOf(m_from, j), baseline - p * lineHeight), QString(m_from[j]));
            }
            if (hasNew) {
                painter.setOpacity(fade);
                painter.drawText(QPointF(xOf(m_to, i), baseline + (1 - p) * lineHeight), QString(m_to[i]));
            }
            // Full opacity is restored for the next column, which may hold a character that stands
            // still and sets none itself.
            painter.setOpacity(1);
        }
    }

private:
    ThemedLabel* m_label;
    QString m_from;
    QString m_to;
    QDateTime m_start;
    QDateTime m_now;
};

BerryTotalView::BerryTotalView(const QString& value, const LocalizedText& label, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new ColumnView(Qt::AlignRight, SpacingToken::constant(0), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column);
    m_value = new ThemedLabel(value, FontStyleToken::titleScreen, std::nullopt, ThemedLabel::Lines::single);
    m_value->setAlignment(Qt::AlignRight);
    // The hidden label must keep its space during a roll; otherwise the column would collapse and
    // the caption would move up.
    QSizePolicy keepsPlace = m_value->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_value->setSizePolicy(keepsPlace);
    column->addWidget(m_value);
    m_roll = new BerryTotalRoll(m_value, this);
    auto* caption = new ThemedLabel(
        label, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single);
    caption->setAlignment(Qt::AlignRight);
    column->addWidget(caption);
}

void BerryTotalView::setMotion(BerryMotion* motion)
{
    m_motion = motion;
}

void BerryTotalView::setValue(const QString& value)
{
    const QString before = m_value->fullText();
    if (value == before)
        return;
    // The label takes the new value before any roll starts, so it already has its final size and
    // position, which the roll copies. A change during a roll starts again from the previous
    // target, not from the half-rolled picture.
    m_value->setSource(value);
    // The first value and a page that does not move show at once.
    if (before.isEmpty() || !m_motion || !m_motion->moves() || !isVisible()) {
        endRoll();
        return;
    }
    m_roll->start(before, value, m_motion->now());
    m_roll->setNow(m_motion->now());
    m_value->hide();
    m_roll->show();
    m_roll->raise();
    m_motion->add(
        m_roll, BerryMotion::transitionIntervalMs,
        [this](const QDateTime& now) {
            // The label may have moved with the new value's width: follow it.
            m_roll->setGeometry(QRect(m_value->mapTo(this, QPoint()), m_value->size()));
            m_roll->setNow(now);
            if (m_roll->elapsed(now) < spring.settleSeconds())
                return true;
            endRoll();
            return false;
        },
        [this] { endRoll(); });
    // Places the roll for the time until its first frame; the step above repeats this on each
    // frame.
    m_roll->setGeometry(QRect(m_value->mapTo(this, QPoint()), m_value->size()));
}

// Asks only about visibility relative to this view, so a roll still counts while the page around
// it is hidden.
bool BerryTotalView::rolling() const
{
    return m_roll->isVisibleTo(this);
}

// The common end of a roll: the settle time has passed, motion has stopped, or setValue() shows a
// value at once. In the last case there may be no roll running.
void BerryTotalView::endRoll()
{
    if (m_motion)
        m_motion->remove(m_roll);
    m_roll->hide();
    m_value->show();
}

BerryNextVisitor::BerryNextVisitor(const berrypage::NextVisitorLine& line, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(row);
    m_portrait = new BerryVisitorPortrait(line.portrait);
    m_portrait->setFixedSize(50, 38);
    row->addWidget(m_portrait);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
    m_title
        = new ThemedLabel(QString(), FontStyleToken::bodyStrong, std::nullopt, ThemedLabel::Lines::single);
    m_subtitle = new ThemedLabel(QString(), FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary),
        ThemedLabel::Lines::single);
    m_bar = new GrowBar(0);
    m_bar->setFixedSize(140, 6);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    texts->addWidget(m_bar);
    texts->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(texts, 1);
    // Comes last because setLine() writes to the widgets made above. The bar has no motion yet, so
    // the first line shows at rest.
    setLine(line);
}

// Only the bar gets the motion; the small portrait stays still.
void BerryNextVisitor::setMotion(BerryMotion* motion)
{
    m_bar->setMotion(motion);
}

// A line without a fraction hides the bar and sets it to 1, so a later line with a fraction starts
// from a full bar.
void BerryNextVisitor::setLine(const berrypage::NextVisitorLine& line)
{
    m_portrait->setVisitor(line.portrait);
    m_title->setSource(line.title);
    m_subtitle->setSource(line.subtitle);
    m_bar->setVisible(line.fraction.has_value());
    m_bar->setFraction(line.fraction.value_or(1));
}

BerryGrowthBanner::BerryGrowthBanner(QWidget* parent)
    : QWidget(parent)
    , m_capsule(new Capsule(QString(),
          { FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), TARNWICK_COLOUR(ds.surface.card),
              TARNWICK_COLOUR(ds.border.input), &ThemePadding::lg, &ThemePadding::xs },
          this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_capsule);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void BerryGrowthBanner::setMotion(BerryMotion* motion)
{
    m_motion = motion;
}

void BerryGrowthBanner::setText(const std::optional<QString>& text)
{
    if (text) {
        m_capsule->setText(*text);
        // The size has to fit the new text before start() or apply(), as the hidden offset uses
        // the height and the centring uses the width. A text arriving while the banner enters or
        // is shown only recentres it.
        adjustSize();
        if (m_phase == Phase::hidden || m_phase == Phase::leaving)
            start(Phase::entering);
        else
            apply();
    } else if (m_phase == Phase::entering || m_phase == Phase::shown) {
        start(Phase::leaving);
    }
}

void BerryGrowthBanner::place(int parentWidth, int restTop)
{
    m_parentWidth = parentWidth;
    m_restTop = restTop;
    apply();
}

// Offsets count upwards from the resting place. With m_restTop 12 and height 40 the offset is 52,
// which puts the top at -40 and the bottom edge exactly at 0.
double BerryGrowthBanner::hiddenOffset() const
{
    // Just above the garden's top edge, where the garden's frame clips it away.
    return double(m_restTop + height());
}

void BerryGrowthBanner::start(Phase phase)
{
    // Only a hidden banner is put at the outer end first. One turned round midway keeps its
    // present offset and opacity as the new start, so it does not jump.
    if (m_phase == Phase::hidden) {
        m_offset = hiddenOffset();
        m_opacity = 0;
    }
    // The phase must be set before settle(), which turns entering into shown and leaving into
    // hidden.
    m_phase = phase;
    if (!m_motion || !m_motion->moves() || !parentWidget() || !parentWidget()->isVisible()) {
        settle();
        return;
    }
    m_start = m_motion->now();
    m_fromOffset = m_offset;
    m_fromOpacity = m_opacity;
    if (!m_fade) {
        m_fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_fade);
    }
    show();
    raise();
    m_motion->add(
        this, BerryMotion::transitionIntervalMs, [this](const QDateTime& now) { return step(now); },
        [this] { settle(); });
    // Applies the starting position and opacity now; otherwise the banner would stand where it was
    // last placed until the first frame.
    step(m_start);
}

bool BerryGrowthBanner::step(const QDateTime& now)
{
    const double t = m_start.msecsTo(now) / 1000.0;
    if (m_phase == Phase::entering) {
        const double p = enterSpring.progress(t);
        // From 52, p = 0.5 gives 26, and an overshoot of p = 1.01 gives -0.52, slightly below the
        // resting place. Opacity uses the clamped p.
        m_offset = m_fromOffset * (1 - p);
        m_opacity = m_fromOpacity + (1 - m_fromOpacity) * std::clamp(p, 0.0, 1.0);
        if (t >= enterSpring.settleSeconds()) {
            settle();
            return false;
        }
    } else if (m_phase == Phase::leaving) {
        const double q
            = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(std::clamp(t / leaveSeconds, 0.0, 1.0));
        // The way out is fast at first: at half of leaveSeconds q is 0.75, so a banner leaving
        // from rest has gone 39 of 52 and is at opacity 0.25. hiddenOffset() is read on each
        // frame, so a changed height or resting place still ends just outside.
        m_offset = m_fromOffset + (hiddenOffset() - m_fromOffset) * q;
        m_opacity = m_fromOpacity * (1 - q);
        if (t >= leaveSeconds) {
            settle();
            return false;
        }
    } else {
        return false;
    }
    apply();
    return true;
}

// Brings either movement to its end and may also be called at rest, where the phase stays as it
// is. start(), step() and the motion's finish callback all use it.
void BerryGrowthBanner::settle()
{
    if (m_phase == Phase::entering)
        m_phase = Phase::shown;
    else if (m_phase == Phase::leaving)
        m_phase = Phase::hidden;
    m_offset = m_phase == Phase::shown ? 0 : hiddenOffset();
    m_opacity = m_phase == Phase::shown ? 1 : 0;
    // At rest it needs no effect: the fade costs a picture of the banner per frame.
    if (m_fade) {
        // Removing the effect from the widget deletes it, so the pointer has to be cleared with
        // it. start() makes a new one for the next movement.
        setGraphicsEffect(nullptr);
        m_fade = nullptr;
    }
    if (m_motion)
        m_motion->remove(this);
    apply();
}

void BerryGrowthBanner::apply()
{
    setVisible(m_phase != Phase::hidden);
    if (m_fade)
        m_fade->setOpacity(m_opacity);
    // The offset is subtracted because it counts upwards. In a parent 800 wide, a banner 200 wide
    // goes to x = 300.
    move((m_parentWidth - width()) / 2, qRound(m_restTop - m_offset));
    if (isVisible())
        raise();
}

CardView* makeBerryCard(QWidget* content, PaddingToken padding, QWidget* parent)
{
    ThemePainting::Card look;
    look.shadow = std::nullopt;
    look.innerHighlight = false;
    return new CardView(content, look, padding, parent);
}

} // namespace tarnwick
