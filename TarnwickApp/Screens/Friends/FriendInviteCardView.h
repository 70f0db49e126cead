#pragma once

#include "TarnwickApp/Social/InviteFriendViewModel.h"

#include <QWidget>

namespace tarnwick {

class ButtonView;
class ThemedLabel;

// The user's own friend code and invite link on the friends page, each with a copy button; while the
// code loads, two placeholder rows of the same shape with disabled buttons; a failed load shows only
// its description. Each time it is shown without a code it loads one.
class FriendInviteCardView final : public QWidget
{
    Q_OBJECT
public:
    explicit FriendInviteCardView(InviteFriendViewModel& viewModel, QWidget* parent = nullptr);

    void render(const InviteFriendViewModel::State& state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    InviteFriendViewModel& m_viewModel;
    QWidget* m_loaded;
    QWidget* m_loading;
    ThemedLabel* m_error;
    ThemedLabel* m_code = nullptr;
    ThemedLabel* m_link = nullptr;
    ButtonView* m_copyCode = nullptr;
    ButtonView* m_copyLink = nullptr;
    ButtonView* m_copiedCode = nullptr;
    ButtonView* m_copiedLink = nullptr;
};

} // namespace tarnwick
