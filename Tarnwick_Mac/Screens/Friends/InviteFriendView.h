#pragma once

#include "Tarnwick_Mac/Social/InviteFriendViewModel.h"

#include <QWidget>

namespace tarnwick {

class ButtonView;
class ThemedLabel;

// The invite popup: the user's code and invite link, each with a copy button that says "Copied" once
// used, and Done. It loads the code when it comes on screen without one.
class InviteFriendView final : public QWidget
{
    Q_OBJECT
public:
    explicit InviteFriendView(InviteFriendViewModel& viewModel, QWidget* parent = nullptr);

    void render(const InviteFriendViewModel::State& state);

protected:
    void showEvent(QShowEvent* event) override;

private:
    InviteFriendViewModel& m_viewModel;
    ThemedLabel* m_code;
    ThemedLabel* m_link;
    ThemedLabel* m_error;
    ButtonView* m_copyCode;
    ButtonView* m_copyLink;
    ButtonView* m_copiedCode;
    ButtonView* m_copiedLink;
};

} // namespace tarnwick
