#pragma once

#include <QWidget>

namespace tarnwick {

class ConfirmPopupView;
class RemoveFriendViewModel;

// "Remove <name>?" with Cancel and a destructive Remove; disabled while the removal runs.
class RemoveFriendConfirmView final : public QWidget
{
    Q_OBJECT
public:
    explicit RemoveFriendConfirmView(RemoveFriendViewModel& viewModel, QWidget* parent = nullptr);

private:
    RemoveFriendViewModel& m_viewModel;
    ConfirmPopupView* m_popup;
};

} // namespace tarnwick
