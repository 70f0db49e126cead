/*
 * Stacks a picture, a spinner and a wrapping text in one centred column, all built in the
 * constructor with the column as their parent. The spinner and the text get object names so they
 * can be looked up.
 */
#include "TarnwickDesign/Components/LoadingView.h"

#include "TarnwickDesign/Components/ComponentIds.h"
#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemeIconView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QVBoxLayout>

namespace tarnwick {

LoadingView::LoadingView(std::optional<LocalizedText> customMessage, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::sm, this);
    layout->addWidget(column);
    column->addWidget(new ThemeIconView(
        ImageResources::Icons::pobbiPhone, IconSizeToken::constant(150), std::nullopt, column));
    auto* spinner = new LoadingSpinner(IconSizeToken::constant(45), column);
    spinner->setObjectName(ComponentIds::loadingSpinner);
    column->addWidget(spinner);
    // Without a custom message the label falls back to `standardMessage`, so there is text in
    // either case.
    m_message = new ThemedLabel(customMessage.value_or(standardMessage), FontStyleToken::titleSheet,
        std::nullopt, ThemedLabel::Lines::wrap, column);
    m_message->setObjectName(ComponentIds::loadingMessage);
    m_message->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_message);
    // Asks for spare width; the height follows the content unless the parent's layout has more to
    // give.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace tarnwick
