/*
 * Builds one clickable list row and paints only its hairline and focus ring. The constructor lays
 * the tile, texts and chevron out in a content widget that ignores the mouse, so presses anywhere
 * on it reach the button itself. The row's size comes from that layout, and `paintEvent` runs
 * beneath the child widgets. The click is left to whoever created the row.
 */
#include "TarnwickApp/Screens/AppGroups/AppGroupRowView.h"

#include "TarnwickApp/Screens/AppGroups/AppGroupsIds.h"
#include "TarnwickDesign/Components/HoverWash.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"
#include "TarnwickDesign/ThemePainting.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tarnwick {

AppGroupRowView::AppGroupRowView(const QString& name, const QString& summary, const AppGroup& group,
    const AppGroupIconTile::IconProvider& iconFor, bool showsDivider, QWidget* parent)
    : QAbstractButton(parent)
    , m_showsDivider(showsDivider)
{
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by a click, so clicking a row with the mouse does not leave a
    // focus ring on it.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    auto* content = new RowView(Qt::AlignVCenter, &ThemeSpacing::md, this);
    // Without this the content, which covers the row between its vertical paddings, would be the
    // widget under the pointer.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(content);
    content->addWidget(new AppGroupIconTile(group, iconFor));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs);
    auto* title = new ThemedLabel(
        name, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::single);
    title->setObjectName(AppGroupsIds::rowName);
    texts->addWidget(title);
    auto* line = new ThemedLabel(
        summary, FontStyleToken::bodySecondary, TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap);
    line->setObjectName(AppGroupsIds::rowSummary);
    texts->addWidget(line);
    // The stretch gives the texts all the spare width, which pushes the chevron to the right edge
    // and gives the summary room before it wraps.
    content->addWidget(texts, 1);
    content->boxLayout()->addSpacing(leastGap);
    content->addWidget(new ThemeIconView(ImageResources::Symbols::chevronRight,
        IconSizeToken::constant(chevronSize), TARNWICK_COLOUR(ds.text.tertiary)));
    new HoverWash(this, QMargins(0, verticalPadding, 0, verticalPadding), RadiusToken::constant(0),
        TARNWICK_COLOUR(ds.surface.card), hoverOpacity);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize AppGroupRowView::sizeHint() const
{
    return layout()->sizeHint();
}

QSize AppGroupRowView::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void AppGroupRowView::paintEvent(QPaintEvent*)
{
    const Theme& theme = ThemeEnvironment::themeFor(this);
    QPainter painter(this);
    if (m_showsDivider) {
        const double line = theme.strokeOf(&ThemeStrokes::xs);
        // The line lies inside the row's bottom padding: with a height of 60 and a stroke of 1 it
        // fills y from 59 to 60, below the content.
        painter.fillRect(
            QRectF(0, height() - line, width(), line), theme.colour(TARNWICK_COLOUR(ds.border.default_)));
    }
    if (hasFocus())
        ThemePainting::paintFocusRingWithin(painter, rect(), theme.radiusOf(&ThemeRadii::sm), theme);
}

} // namespace tarnwick
