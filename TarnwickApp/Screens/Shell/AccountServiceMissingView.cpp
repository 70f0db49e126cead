/*
 * Shows a settings card with the page's own title and one shared row of text in place of a page
 * that has no account service to use.
 */
#include "TarnwickApp/Screens/Shell/AccountServiceMissingView.h"

#include "TarnwickApp/Screens/Shell/ShellIds.h"
#include "TarnwickApp/Shell/AccountServiceTexts.h"
#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"

#include <QVBoxLayout>

namespace tarnwick {

AccountServiceMissingView::AccountServiceMissingView(const LocalizedText& pageTitle, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(ShellIds::accountServiceMissing);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row
        = new SettingsRowView(AccountServiceTexts::missingTitle, AccountServiceTexts::missingSubtitle, false);
    layout->addWidget(new SettingsCardView(pageTitle, std::nullopt, row, this));
    // The stretch takes the spare height, which keeps the card at the top.
    layout->addStretch(1);
}

} // namespace tarnwick
