#include "TarnwickApp/Screens/Sessions/EndSessionConfirmView.h"

#include "TarnwickApp/Screens/Sessions/SessionsIds.h"
#include "TarnwickApp/Sessions/EndSessionConfirmViewModel.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"

namespace tarnwick {
namespace {

ConfirmPopupView::Content contentOf(const EndSessionConfirmViewModel& viewModel)
{
    ConfirmPopupView::Content content;
    content.title = viewModel.title();
    content.subtitle = viewModel.subtitle();
    content.cancelText = ButtonLabels::keepGoing;
    content.confirmText = viewModel.isOpenEnded() ? ButtonLabels::unlock : ButtonLabels::endSession;
    content.confirmRole
        = viewModel.isConfirmDestructive() ? ThemeButtonRole::destructive : ThemeButtonRole::regular;
    return content;
}

} // namespace

EndSessionConfirmView::EndSessionConfirmView(EndSessionConfirmViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_popup(ConfirmPopupView::fill(
          this, contentOf(viewModel), nullptr, [&viewModel] { viewModel.confirm(); },
          [&viewModel] { viewModel.cancel(); }))
{
    setObjectName(SessionsIds::endSessionConfirm);
}

} // namespace tarnwick
