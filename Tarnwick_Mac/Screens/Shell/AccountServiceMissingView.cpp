/*
 * Builds a static page of one card, headed with the title of the page it stands in for and holding
 * a single row that says the account service is missing.
 */
#include "Tarnwick_Mac/Screens/Shell/AccountServiceMissingView.h"

#include "TarnwickDesign/Components/SettingsCardView.h"
#include "TarnwickDesign/Components/SettingsRowView.h"
#include "Tarnwick_Mac/Screens/Shell/ShellIds.h"
#include "Tarnwick_Mac/Shell/AccountServiceTexts.h"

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
    // Takes the spare height, so the card stays at the top.
    layout->addStretch(1);
}

} // namespace tarnwick
