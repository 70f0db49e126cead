#include "Tarnwick_Mac/Screens/Shell/LoadingView.h"

#include "TarnwickDesign/Components/LoadingSpinner.h"
#include "TarnwickDesign/Components/StackView.h"
#include "Tarnwick_Mac/Screens/Shell/ShellIds.h"
#include "Tarnwick_Mac/Screens/Shell/ThemeIconView.h"
#include "Tarnwick_Mac/Screens/Shell/ThemedLabel.h"

#include <QVBoxLayout>

namespace tarnwick {

LoadingView::LoadingView(std::optional<LocalizedText> customMessage, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new ColumnView(Qt::AlignHCenter, &ThemeSpacing::sm, this);
    layout->addWidget(column);
    column->addWidget(
        new ThemeIconView(ImageResources::Icons::pobbi, IconSizeToken::constant(150), std::nullopt, column));
    auto* spinner = new LoadingSpinner(IconSizeToken::constant(45), column);
    spinner->setObjectName(ShellIds::loadingSpinner);
    column->addWidget(spinner);
    m_message = new ThemedLabel(customMessage.value_or(standardMessage), FontStyleToken::titleSheet,
        std::nullopt, ThemedLabel::Lines::wrap, column);
    m_message->setObjectName(ShellIds::loadingMessage);
    m_message->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_message);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

} // namespace tarnwick
