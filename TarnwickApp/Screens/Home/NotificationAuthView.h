#pragma once

#include "TarnwickApp/Home/NotificationAuthViewModel.h"

#include <QWidget>

namespace tarnwick {

class ConfirmPopupView;
class ThemedLabel;

// The popup that asks to allow notifications: the mascot with its phone, what notifications are for
// (sessions, friends), Enable or Later, and, when no notification server answers, a line that says so.
class NotificationAuthView final : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationAuthView(NotificationAuthViewModel& viewModel, QWidget* parent = nullptr);

    void render(const NotificationAuthViewModel::State& state);

private:
    NotificationAuthViewModel& m_viewModel;
    ConfirmPopupView* m_popup = nullptr;
    ThemedLabel* m_noServer = nullptr;
};

} // namespace tarnwick
