/*
 * Lays out one feature entry of the permission popup: an icon beside a wrapping title and
 * description, set in a bordered card that fills the widget. Everything is built in the
 * constructor and no pointers are kept, so the content is fixed once made.
 */
#include "TarnwickApp/Screens/Home/NotificationFeatureView.h"

#include "TarnwickDesign/Components/CardView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QVBoxLayout>

namespace tarnwick {

NotificationFeatureView::NotificationFeatureView(
    ImageResource icon, const LocalizedText& title, const LocalizedText& description, QWidget* parent)
    : QWidget(parent)
{
    // As wide as the popup's column, also where the column aligns its children to the left.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Made without a parent, since the card built at the end receives it as its content.
    auto* row = new RowView(Qt::AlignVCenter, &ThemeSpacing::md);
    row->addWidget(new ThemeIconView(icon, &ThemeIconSizes::lg, std::nullopt, row));
    auto* texts = new ColumnView(Qt::AlignLeft, &ThemeSpacing::xxs, row);
    texts->addWidget(new ThemedLabel(
        title, FontStyleToken::titleRow, TARNWICK_COLOUR(ds.text.brand), ThemedLabel::Lines::wrap, texts));
    texts->addWidget(new ThemedLabel(description, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, texts));
    // The stretch of 1 gives the texts the width the icon leaves over, so they wrap at the card's
    // edge.
    row->addWidget(texts, 1);

    ThemePainting::Card look;
    // A border in the input colour outlines the card in place of a shadow.
    look.radius = &ThemeRadii::md;
    look.shadow = std::nullopt;
    look.border = TARNWICK_COLOUR(ds.border.input);
    auto* layout = new QVBoxLayout(this);
    // No margins here, so the card reaches the widget's edges and the card's own padding is the
    // only inset.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CardView(row, look, &ThemePadding::md, this));
}

} // namespace tarnwick
