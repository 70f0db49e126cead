/*
 * Paints a rounded card with a shadow, a gradient, a corner glow and a border, and lays a picture,
 * two texts and a set of buttons over it. The shadow is drawn inside the widget, so the card is
 * smaller than the widget; `cardRect` and `applyTheme` both allow for the same shadow margins,
 * which keeps the content within the painted card. Painting reads the theme afresh each time,
 * while layout margins are stored and must be renewed when the theme changes.
 */
#include "TarnwickDesign/Components/PageBannerView.h"

#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/Components/WrapLayout.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr double kGlowSide = 320;
// Half of `kGlowSide`, so the gradient reaches its last colour exactly at the circle's edge.
// Change the two together.
constexpr double kGlowRadius = 160;
constexpr double kGlowShiftTrailing = 60;
constexpr double kGlowShiftUp = 120;

} // namespace

PageBannerView::PageBannerView(ImageResource image, ThemedLabel::Text title, LocalizedText subtitle,
    std::vector<QWidget*> actions, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::lg, this);
    layout->addWidget(row);
    auto* picture = new ThemeIconView(image, IconSizeToken::constant(illustrationSize), std::nullopt, row);
    // The picture carries no accessible name; the title and subtitle hold the words.
    picture->setAccessibleName({});
    row->addWidget(picture);
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xsPlus, row);
    auto* titleLabel = new ThemedLabel(std::move(title), FontStyleToken::titleGamified,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, texts);
    titleLabel->setObjectName(ComponentIds::bannerTitle);
    auto* subtitleLabel = new ThemedLabel(subtitle, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, texts);
    subtitleLabel->setObjectName(ComponentIds::bannerSubtitle);
    texts->addWidget(titleLabel);
    texts->addWidget(subtitleLabel);
    // A wrapper of its own, so that `applyTheme` can put space above the buttons without touching
    // the gap between the texts.
    m_actions = new QWidget(texts);
    auto* actionsLayout = new QVBoxLayout(m_actions);
    actionsLayout->setContentsMargins(0, 0, 0, 0);
    // The buttons go on as many rows as the banner's width needs.
    auto* buttons = new QWidget(m_actions);
    auto* wrap = new WrapLayout(ThemeSpacing::standard().sm, buttons);
    for (QWidget* action : actions)
        wrap->addWidget(action);
    actionsLayout->addWidget(buttons);
    texts->addWidget(m_actions);
    // The texts take all the width left beside the picture, which is the width they wrap to.
    row->addWidget(texts, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Comes last because it needs both the layout and `m_actions`.
    applyTheme();
}

QRectF PageBannerView::cardRect() const
{
    const QMarginsF room
        = ThemePainting::shadowMargins(ThemeEnvironment::themeFor(this).shadows.dsWelcomeHero);
    // With shadow margins of 10, 10, 10 and 20 at the bottom, a 600 by 200 widget holds a 580 by
    // 170 card at (10, 10).
    return QRectF(rect()).marginsRemoved(room);
}

void PageBannerView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const QRectF card = cardRect();
    const QPainterPath shape = ThemePainting::roundedRect(card, cornerRadius);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ThemePainting::paintShadow(painter, shape, theme.shadows.dsWelcomeHero);
    const ThemeGradientStyle fill { &ThemeGradients::dsWelcomeHero, ThemeGradient::topToBottom(), 1.0 };
    painter.fillPath(shape, fill.resolve(theme, card));

    // The glow: a circle aligned to the card's top-trailing corner, pushed right and up, cut at the edge.
    painter.save();
    painter.setClipPath(shape);
    // For a card 600 wide at the origin, the circle spans 340 to 660 across and -120 to 200 down,
    // centred at (500, 40); the clip cuts off what lies outside the card.
    const QRectF glow(
        card.right() - kGlowSide + kGlowShiftTrailing, card.top() - kGlowShiftUp, kGlowSide, kGlowSide);
    QRadialGradient gradient(glow.center(), kGlowRadius);
    gradient.setColorAt(0, theme.colours.fixed.bannerGlowTop);
    gradient.setColorAt(1, theme.colours.fixed.bannerGlowBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(glow);
    // Drops the clip and the glow's brush before the border is drawn on top.
    painter.restore();

    ThemePainting::paintBorder(painter, card, theme, RadiusToken::constant(cornerRadius),
        &ThemeStrokes::selected, TARNWICK_COLOUR(hero.welcomeBorder), ThemeBorderPlacement::inside);
}

void PageBannerView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void PageBannerView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    // Shadow room plus padding: a shadow margin of 10 and a padding of 24 put the content 34 from
    // the widget's edge.
    const QMarginsF margins = ThemePainting::shadowMargins(theme.shadows.dsWelcomeHero)
        + ThemePainting::paddingAxes(theme, &ThemePadding::xl, &ThemePadding::lg);
    layout()->setContentsMargins(
        qRound(margins.left()), qRound(margins.top()), qRound(margins.right()), qRound(margins.bottom()));
    m_actions->setContentsMargins(0, qRound(theme.padding.sm), 0, 0);
}

} // namespace tarnwick
