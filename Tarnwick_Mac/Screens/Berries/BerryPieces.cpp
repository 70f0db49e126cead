/*
 * Supplies the small pieces of the berry screens. The icon, cluster, bar and portrait paint
 * themselves and let the mouse through to whatever lies beneath; the total and the next-visitor
 * row are put together from labels and those painted pieces. Setters on the painted pieces store a
 * value and ask for a repaint only when it changed. BerryNextVisitor passes one line of data on to
 * its portrait, labels and bar through setLine.
 */
#include "Tarnwick_Mac/Screens/Berries/BerryPieces.h"

#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Theme.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "Tarnwick_Mac/Garden/GardenPaint.h"
#include "Tarnwick_Mac/Garden/GardenPalette.h"
#include "Tarnwick_Mac/Garden/GardenVisitorPaint.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tarnwick {

namespace {

// A glowing berry at rest: halo, berry, three stars, as a still frame at time 0.
void paintIconBerry(QPainter& painter, BerryKind kind, const QPointF& centre, double r, bool glow,
    const std::optional<QColor>& silhouette)
{
    // The halo and stars need all three: the glow flag, a rare kind and no silhouette. The berry
    // itself is still given the plain flag.
    const bool glows = glow && berrykind::isRare(kind) && !silhouette;
    if (glows) {
        painter.save();
        painter.setOpacity(0.55);
        QRadialGradient halo(centre, 1.85 * r);
        QColor colour = gardenpaint::color(berrykind::glow(kind));
        // The colour is full up to 0.35 of the halo's radius and then fades to clear at its edge.
        // For r = 20 the halo reaches 37 pixels and the fade begins at about 13.
        halo.setColorAt(0.35, colour);
        colour.setAlphaF(0);
        halo.setColorAt(1, colour);
        painter.setPen(Qt::NoPen);
        painter.setBrush(halo);
        painter.drawEllipse(centre, 1.85 * r, 1.85 * r);
        painter.restore();
    }
    const QColor outline = silhouette.value_or(gardenpaint::inkColor());
    // The last argument grows with the berry but never falls below 1.4: r = 20 gives 3, while r =
    // 8 would give 1.2 and is raised.
    gardenpaint::berry(
        painter, kind, glow, silhouette, outline, centre.x(), centre.y(), r, 0, std::max(0.15 * r, 1.4));
    if (!glows)
        return;
    static const double arms[] = { 0.38, 0.26, 0.22 };
    static const QPointF offsets[] = { { 1.25, -0.95 }, { -1.3, -0.2 }, { 0.95, 0.95 } };
    for (int i = 0; i < 3; ++i) {
        // s depends only on the star's index, so the stars differ from each other but look the
        // same at every paint. It comes to about 0.5, 0.93 and 0.06, which gives opacities of
        // about 0.6, 0.95 and 0.25.
        const double s = std::sin(i * 2.1) * 0.5 + 0.5;
        painter.save();
        painter.setOpacity(0.2 + 0.8 * s);
        painter.setPen(Qt::NoPen);
        painter.setBrush(gardenpaint::color(sparkleColour(kind)));
        // Offsets and arm lengths are fractions of r, so the stars keep their places around a
        // berry of any size.
        const QPointF at = centre + offsets[i] * r;
        painter.drawPath(gardenpaint::sparklePath(at.x(), at.y(), (0.6 + 0.4 * s) * arms[i] * r));
        painter.restore();
    }
}

} // namespace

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

int BerryIcon::side(double radius, int count)
{
    // The square is four scaled radii wide, leaving room for the halo. With a size factor of 1 and
    // a radius of 10 the side is 40; the halo reaches 18.5 from a centre that paintEvent puts 1
    // pixel low, so it ends inside the lower edge at 20.
    return qRound(4 * GardenModel::sizeFactor(count) * radius);
}

void BerryIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // This must use the same size factor as side, or the berry would no longer match the widget's
    // fixed size.
    const double r = GardenModel::sizeFactor(m_count) * m_radius;
    const QPointF centre(width() / 2.0, height() / 2.0 + 0.1 * m_radius);
    std::optional<QColor> silhouette;
    if (m_silhouette)
        silhouette = ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.border.input));
    paintIconBerry(painter, m_kind, centre, r, m_glow, silhouette);
}

BerryCluster::BerryCluster(int size, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BerryCluster::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    // The coordinates below are for a square of 80 units with its origin in the middle; a 40-pixel
    // widget draws them at half size.
    painter.scale(width() / 80.0, width() / 80.0);
    gardenpaint::leaf(painter, GardenRGB::hex(0x66C05C), { -6, -20 }, -150, 26, 2.2, 1.54);
    gardenpaint::leaf(painter, GardenRGB::hex(0x58A352), { 6, -22 }, -40, 24, 2.2, 1.54);
    const QColor ink = gardenpaint::inkColor();
    // Painting order is stacking order: the berries cover the leaves, and the golden one comes
    // last, over the edge of the raspberry. Each last argument is 0.15 of that berry's radius, the
    // ratio paintIconBerry uses.
    gardenpaint::berry(painter, BerryKind::raspberry, false, std::nullopt, ink, -13, 7, 15, 0, 2.25);
    gardenpaint::berry(painter, BerryKind::blueberry, false, std::nullopt, ink, 15, 10, 14, 0, 2.1);
    gardenpaint::berry(painter, BerryKind::golden, false, std::nullopt, ink, 3, -12, 11, 0, 1.65);
}

Capsule* makeBerryChip(const QString& text, bool accent, QWidget* parent)
{
    const ColourToken fill = accent ? TARNWICK_COLOUR(ds.brand.indigo) : TARNWICK_COLOUR(ds.surface.raised);
    Capsule::Look look { FontStyleToken::captionStrong,
        accent ? TARNWICK_COLOUR(ds.text.onBrand) : TARNWICK_COLOUR(ds.text.brand), fill, fill,
        &ThemePadding::sm, &ThemePadding::xxs };
    auto* chip = new Capsule(text, look, parent);
    // Keeps the chip at its hinted size when a layout has room to spare.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

GrowBar::GrowBar(double fraction, QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFraction(fraction);
}

void GrowBar::setFraction(double fraction)
{
    // NaN is unequal even to itself, so setting it repaints each time.
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    update();
}

double GrowBar::fillWidth(double fraction, double width)
{
    const double f = fraction >= 0 ? std::min(fraction, 1.0) : 0; // NaN counts as 0
    // At least 6 pixels are filled, so an empty bar still shows a start, but never more than the
    // bar has. At a width of 140, 0 gives 6, 0.5 gives 70 and 1.7 gives 140; at a width of 4 the
    // result is 4.
    return std::min(std::max(6.0, width * f), width);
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
    const QRectF fill(track.topLeft(), QSizeF(fillWidth(m_fraction, track.width()), track.height()));
    // The gradient spans the filled part and not the track, so both end colours show at any
    // fraction.
    QLinearGradient gradient(fill.topLeft(), fill.topRight());
    gradient.setColorAt(0, gardenpaint::color(GardenRGB::hex(0x8ED16F)));
    gradient.setColorAt(1, gardenpaint::color(GardenRGB::hex(0x3F9A4A)));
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

void BerryVisitorPortrait::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio fits a 160 by 120 drawing into the widget without distorting it: at 50 by
    // 38 the ratios are about 0.317 and 0.3125, and the height decides.
    const double s = std::min(height() / 120.0, width() / 160.0);
    // The shift comes before the scaling and is therefore in widget pixels, which is why the 10 is
    // multiplied by s.
    painter.translate(width() / 2.0, height() / 2.0 + 10 * s);
    painter.scale(s, s);
    gardenpaint::visitorPortrait(painter, m_visitor, 0);
}

BerryTotalView::BerryTotalView(const QString& value, const LocalizedText& label, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new ColumnView(Qt::AlignRight, SpacingToken::constant(0), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column);
    m_value = new ThemedLabel(value, FontStyleToken::titleScreen, std::nullopt, ThemedLabel::Lines::single);
    m_value->setAlignment(Qt::AlignRight);
    column->addWidget(m_value);
    auto* caption = new ThemedLabel(
        label, FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::single);
    caption->setAlignment(Qt::AlignRight);
    column->addWidget(caption);
}

void BerryTotalView::setValue(const QString& value)
{
    m_value->setSource(value);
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
    // The labels and the bar start out empty and are filled here, so the first line and later ones
    // take the same path.
    setLine(line);
}

void BerryNextVisitor::setLine(const berrypage::NextVisitorLine& line)
{
    m_portrait->setVisitor(line.portrait);
    m_title->setSource(line.title);
    m_subtitle->setSource(line.subtitle);
    // A line without a fraction hides the bar; the 1 it is then given is not seen.
    m_bar->setVisible(line.fraction.has_value());
    m_bar->setFraction(line.fraction.value_or(1));
}

CardView* makeBerryCard(QWidget* content, PaddingToken padding, QWidget* parent)
{
    // Only the shadow and the inner highlight are switched off; the card's other settings keep
    // their defaults.
    ThemePainting::Card look;
    look.shadow = std::nullopt;
    look.innerHighlight = false;
    return new CardView(content, look, padding, parent);
}

} // namespace tarnwick
