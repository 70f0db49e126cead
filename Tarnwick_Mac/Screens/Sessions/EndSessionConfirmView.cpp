/*
 * Puts the question that comes before ending a session into the shared confirmation popup. Texts
 * and button role are read from the view model once, while the view is constructed, so later
 * changes in the model do not reach the popup. When the popup finishes, its result goes back to
 * the same model as a confirm or a cancel.
 */
#include "Tarnwick_Mac/Screens/Sessions/EndSessionConfirmView.h"

#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"
#include "Tarnwick_Mac/Screens/Sessions/SessionsIds.h"
#include "Tarnwick_Mac/Sessions/EndSessionConfirmViewModel.h"

#include <QVBoxLayout>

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
    , m_popup(new ConfirmPopupView(contentOf(viewModel), nullptr, this))
{
    setObjectName(SessionsIds::endSessionConfirm);
    setFocusProxy(m_popup);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_popup);
    // Results other than confirmed count as a cancel. The model is the connection's context
    // object, so Qt drops the connection when the model is destroyed.
    connect(m_popup, &ConfirmPopupView::finished, &viewModel, [&viewModel](ConfirmPopupView::Result result) {
        if (result == ConfirmPopupView::Result::confirmed)
            viewModel.confirm();
        else
            viewModel.cancel();
    });
}

} // namespace tarnwick
