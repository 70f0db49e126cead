/*
 * Asks whether to remove a friend and passes the answer to the view model, whose state in turn
 * decides whether the widget can be used. The view model is held by reference, so it must outlive
 * this widget.
 */
#include "TarnwickApp/Screens/Friends/RemoveFriendConfirmView.h"

#include "TarnwickApp/Social/RemoveFriendViewModel.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ConfirmPopupView.h"

namespace tarnwick {
namespace {

constexpr LocalizedText kRemoveSubtitle { "Mac", "friends.remove.subtitle",
    "You'll stop seeing each other's sessions. You can add each other again later." };

} // namespace

RemoveFriendConfirmView::RemoveFriendConfirmView(RemoveFriendViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
{
    setObjectName(QStringLiteral("removeFriendConfirm"));
    // The name is filled in as one argument, so its own text is never read as a placeholder.
    const QString title = localized("Mac", "friends.remove.title", "Remove %1?")
                              .arg(m_viewModel.state().friendRecord.username);
    ConfirmPopupView::Content content;
    content.title = title;
    content.subtitle = kRemoveSubtitle;
    content.cancelText = ButtonLabels::cancel;
    content.confirmText = ButtonLabels::remove;
    content.confirmRole = ThemeButtonRole::destructive;
    m_popup = ConfirmPopupView::fill(
        this, content, nullptr, [this] { m_viewModel.confirm(); }, [this] { m_viewModel.close(); });
    // Disabling this widget disables its child widgets too, and a state with isRemoving false
    // enables them again. With `this` as the context, the connection ends when the view is
    // destroyed.
    connect(&m_viewModel, &RemoveFriendViewModel::stateChanged, this,
        [this](const RemoveFriendViewModel::State& state) { setEnabled(!state.isRemoving); });
}

} // namespace tarnwick
