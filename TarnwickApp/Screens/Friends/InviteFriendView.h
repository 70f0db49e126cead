#pragma once

#include "TarnwickApp/Social/InviteFriendViewModel.h"

#include <QWidget>

namespace tarnwick {

class FriendInviteCardView;

// The invite popup: a title, a hint, the same invite card as the Friends page (over a model of the
// popup's own), and Done.
class InviteFriendView final : public QWidget
{
    Q_OBJECT
public:
    explicit InviteFriendView(InviteFriendViewModel& viewModel, QWidget* parent = nullptr);

    FriendInviteCardView* card() const { return m_card; }

private:
    FriendInviteCardView* m_card;
};

} // namespace tarnwick
