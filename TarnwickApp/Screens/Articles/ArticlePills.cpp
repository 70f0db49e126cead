/*
 * Builds two small fixed-size widgets for an article's facts. The category pill lays a label over
 * a gradient it paints itself: the gradient is resolved from the theme at each paint, while the
 * margins are stored in the layout and so have to be set again when the palette changes. The read
 * time is a row of icon and label whose spacing is read once, at construction.
 */
#include "TarnwickApp/Screens/Articles/ArticlePills.h"

#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ImageAssets.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"
#include "TarnwickDesign/ThemeStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

ArticleCategoryPillView::ArticleCategoryPillView(ArticleCategory category, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    m_title = new ThemedLabel(ComposedText { [category] { return category.title(); } },
        FontStyleToken::captionStrong, TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::single, this);
    row->addWidget(m_title);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes after the layout is created, since applyTheme() goes through layout(), which is null
    // until then.
    applyTheme();
}

void ArticleCategoryPillView::applyTheme()
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    const int side = qRound(theme.padding.sm);
    const int edge = qRound(theme.padding.xxs);
    layout()->setContentsMargins(side, edge, side, edge);
}

void ArticleCategoryPillView::changeEvent(QEvent* event)
{
    // A palette change is taken as the sign that the theme may have changed.
    if (event->type() == QEvent::PaletteChange)
        applyTheme();
    QWidget::changeEvent(event);
}

void ArticleCategoryPillView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    // Start and end share the height 0.5, so the gradient runs level from the left edge (0) to the
    // right edge (1).
    const ThemeGradientStyle fill { &ThemeGradients::articleCategoryPill,
        ThemeGradient::Linear { { 0, 0.5 }, { 1, 0.5 } }, 1.0 };
    painter.fillPath(ThemePainting::roundedRect(area, theme.radii.xs), fill.resolve(theme, area));
}

ArticleReadTimeText::ArticleReadTimeText(qint64 minutes, ColourToken colour, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(ThemeEnvironment::themeFor(this).spacing.xs));
    row->addWidget(new ThemeIconView(ImageResources::Icons::reading, &ThemeIconSizes::sm, colour, this));
    m_text = new ThemedLabel(ComposedText { [minutes] { return text(minutes); } },
        FontStyleToken::captionStrong, colour, ThemedLabel::Lines::single, this);
    row->addWidget(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// In the English wording, 5 gives "5 mins read" and 1 gives "1 mins read".
QString ArticleReadTimeText::text(qint64 minutes)
{
    // The number comes from the article as it is; no singular form.
    return localized("Mac", "explore.readTime", "%1 mins read").arg(minutes);
}

} // namespace tarnwick
