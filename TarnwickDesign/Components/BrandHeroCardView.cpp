/*
 * Wraps the caller's content in a rounded card with a shadow, a gradient and a sheen. Painting
 * uses the light theme throughout, while the content's padding comes from the theme in force
 * around the widget. The widget is larger than the card by the shadow's margins, and cardRect and
 * applyTheme both allow for them, so they must use the same shadow.
 */
#include "TarnwickDesign/Components/BrandHeroCardView.h"

#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

BrandHeroCardView::BrandHeroCardView(QWidget* content, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(content, 0, Qt::AlignLeft);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applyTheme();
}

QRectF BrandHeroCardView::cardRect() const
{
    return QRectF(rect()).marginsRemoved(ThemePainting::shadowMargins(Theme::light().shadows.dsCard));
}

QPointF BrandHeroCardView::sheenCentre() const
{
    const QRectF card = cardRect();
    // For a card starting at 10 and 200 wide, the centre lies at x = 10 + 70 = 80.
    return { card.left() + card.width() * 0.35, card.top() + card.height() * 0.5 };
}

void BrandHeroCardView::paintEvent(QPaintEvent*)
{
    // The brand surface is the light theme's, whatever the window's appearance.
    const Theme& light = Theme::light();
    const QRectF card = cardRect();
    const QPainterPath shape = ThemePainting::roundedRect(card, cornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::paintShadow(painter, shape, light.shadows.dsCard);
    const ThemeGradientStyle fill { &ThemeGradients::dsBrandHero,
        ThemeGradient::Linear { { 0.35, 0 }, { 0.65, 1 } }, 1.0 };
    painter.fillPath(shape, fill.resolve(light, card));

    painter.save();
    // Keeps the slanted band inside the rounded corners; restore below drops the clip and the
    // transform together.
    painter.setClipPath(shape);
    painter.translate(sheenCentre());
    painter.rotate(30);
    // Centred on the origin and twice the card's height. Turned by 30 degrees, its middle line
    // still reaches about 0.87 of the height up and down, past the card's edges at 0.5.
    const QRectF sheen(-sheenWidth / 2, -card.height(), sheenWidth, 2 * card.height());
    QLinearGradient gradient(sheen.left(), 0, sheen.right(), 0);
    gradient.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0));
    gradient.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, 0.16));
    gradient.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.fillRect(sheen, gradient);
    painter.restore();
}

void BrandHeroCardView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void BrandHeroCardView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // The shadow's room is added to the padding, so the content is inset from the card's face and
    // not from the widget's edge.
    const QMarginsF margins = ThemePainting::shadowMargins(Theme::light().shadows.dsCard)
        + ThemePainting::padding(theme, &ThemePadding::lg);
    layout()->setContentsMargins(
        qRound(margins.left()), qRound(margins.top()), qRound(margins.right()), qRound(margins.bottom()));
}

} // namespace tarnwick
