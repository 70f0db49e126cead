/*
 * Fills a shared confirmation popup with the view model's texts, passes its two answers back as
 * confirm and cancel, and disables the whole widget while the state says the action is working.
 */
#include "TarnwickApp/Screens/Lockers/LockerConfirmView.h"

#include "TarnwickApp/Screens/Lockers/LockersIds.h"
#include "TarnwickApp/Social/LockerConfirmViewModel.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"

namespace tarnwick {

LockerConfirmView::LockerConfirmView(LockerConfirmViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(LockersIds::confirmPopup);
    ConfirmPopupView::Content content;
    // The texts are read once, here; a later stateChanged switches only the enabled state.
    content.title = m_viewModel.title();
    content.subtitle = m_viewModel.subtitle();
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = m_viewModel.confirmText();
    content.confirmRole = ThemeButtonRole::destructive;
    m_popup = ConfirmPopupView::fill(
        this, content, nullptr, [this] { m_viewModel.confirm(); }, [this] { m_viewModel.cancel(); });
    connect(&m_viewModel, &LockerConfirmViewModel::stateChanged, this,
        [this](const LockerConfirmViewModel::State& state) { setEnabled(!state.isWorking); });
}

} // namespace tarnwick
