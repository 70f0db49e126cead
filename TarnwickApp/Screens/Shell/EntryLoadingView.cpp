/*
 * Stacks an icon, a spinner and a message in one column, built once in the constructor, and paints
 * a single theme colour behind them. It keeps no state of its own, so whoever shows it also
 * decides when it goes.
 */
#include "TarnwickApp/Screens/Shell/EntryLoadingView.h"

#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/LoadingView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"
#include "TarnwickDesign/ThemeEnvironment.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarnwick {

EntryLoadingView::EntryLoadingView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::xl, this);
    // The equal stretches above and below the column share the spare height, which keeps it
    // centred: with 300 pixels to spare, 150 go to each side.
    layout->addStretch();
    layout->addWidget(column);
    layout->addStretch();
    column->addWidget(new ThemeIconView(
        ImageResources::Icons::pobbiPhone, IconSizeToken::constant(150), std::nullopt, column));
    auto* spinner = new LoadingSpinner(IconSizeToken::constant(45), column);
    spinner->setObjectName(ComponentIds::loadingSpinner);
    column->addWidget(spinner);
    auto* message = new ThemedLabel(LoadingView::standardMessage, FontStyleToken::titleMoment,
        TARNWICK_COLOUR(ds.text.onBrand), ThemedLabel::Lines::wrap, column);
    message->setObjectName(ComponentIds::loadingMessage);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(message);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void EntryLoadingView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is looked up at each paint, so a changed theme needs only a repaint, with no
    // stored colour to renew.
    painter.fillRect(rect(), ThemeEnvironment::themeFor(this).colour(TARNWICK_COLOUR(ds.brand.indigo)));
}

} // namespace tarnwick
