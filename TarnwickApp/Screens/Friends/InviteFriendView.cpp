/*
 * Lays out the invite popup: a title, a hint, the same kind of invite card as on the friends page,
 * and a Done button. The view does not close itself; the button and the keys all call finish() on
 * the view model, which has to stay alive while the view uses it.
 */
#include "TarnwickApp/Screens/Friends/InviteFriendView.h"

#include "TarnwickApp/Screens/Friends/FriendInviteCardView.h"
#include "TarnwickApp/Screens/Friends/FriendsIds.h"
#include "TarnwickDesign/Components/ButtonLabels.h"
#include "TarnwickDesign/Components/ButtonView.h"
#include "TarnwickDesign/Components/StackView.h"
#include "TarnwickDesign/Components/ThemedLabel.h"

#include <QShortcut>
#include <QVBoxLayout>

namespace tarnwick {
namespace {

constexpr LocalizedText kInviteTitle { "Mac", "friends.invite.title", "Invite a friend" };
constexpr LocalizedText kInviteHint { "Mac", "friends.invite.subtitle",
    "Share your code or link. Friends can add you with it in Tarnwick." };
constexpr int kInvitePopupWidth = 480;

} // namespace

InviteFriendView::InviteFriendView(InviteFriendViewModel& viewModel, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(FriendsIds::invitePopup);
    // The width is fixed, so longer wrapped texts can only add height.
    setFixedWidth(kInvitePopupWidth);
    auto* layout = new QVBoxLayout(this);
    const int padding = qRound(ThemePadding::standard().xxl);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(qRound(ThemeSpacing::standard().lg));
    layout->addWidget(new ThemedLabel(kInviteTitle, FontStyleToken::titleSheet,
        TARNWICK_COLOUR(ds.text.primary), ThemedLabel::Lines::wrap, this));
    layout->addWidget(new ThemedLabel(kInviteHint, FontStyleToken::bodyDefault,
        TARNWICK_COLOUR(ds.text.secondary), ThemedLabel::Lines::wrap, this));
    m_card = new FriendInviteCardView(viewModel, this);
    layout->addWidget(m_card);

    auto* buttons = new RowView(Qt::AlignVCenter, &ThemeSpacing::sm);
    // The stretch before the button pushes it to the far end of the row.
    buttons->boxLayout()->addStretch(1);
    auto* done = new ButtonView(
        ButtonLabels::done, { ThemeButtonVariant::primaryGradientContrast, ThemeButtonSize::m });
    done->setObjectName(FriendsIds::inviteDone);
    buttons->addWidget(done);
    layout->addWidget(buttons);

    connect(done, &QAbstractButton::clicked, &viewModel, &InviteFriendViewModel::finish);
    // Return and Enter are separate keys in Qt, the second one on the keypad, so both are bound.
    // The context limits the shortcuts to when focus is in this view or a child of it, which
    // leaves the same keys free for the rest of the window.
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, &viewModel, &InviteFriendViewModel::finish);
    }
}

} // namespace tarnwick
