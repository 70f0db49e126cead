/*
 * Fills itself with a confirmation popup whose two buttons call confirm() and cancel() on the view
 * model. The callbacks hold that model by reference, so it must live as long as the popup can be
 * clicked.
 */
#include "TarnwickApp/Screens/Settings/SignOutConfirmationView.h"

#include "TarnwickApp/Screens/Settings/SettingsIds.h"
#include "TarnwickApp/Settings/SettingsTexts.h"
#include "TarnwickApp/Settings/SignOutConfirmationViewModel.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"

namespace tarnwick {

SignOutConfirmationView::SignOutConfirmationView(SignOutConfirmationViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(SettingsIds::signOutConfirmation);
    ConfirmPopupView::Content content;
    content.title = SettingsTexts::signOutTitle;
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = ButtonLabels::signOut;
    content.confirmRole = ThemeButtonRole::destructive;
    auto* popup = ConfirmPopupView::fill(
        this, content, nullptr, [&viewModel] { viewModel.confirm(); }, [&viewModel] { viewModel.cancel(); });
    // The popup is the connection's context, so Qt drops the connection when the popup is
    // destroyed and the captured pointer is not used after that.
    connect(&viewModel, &SignOutConfirmationViewModel::isLoadingChanged, popup,
        [popup](bool loading) { popup->setEnabled(!loading); });
}

} // namespace tarnwick
