#pragma once

#include <QWidget>

namespace tarnwick {

class SignOutConfirmationViewModel;

// Asks before signing out; both buttons wait while the sign-out runs.
class SignOutConfirmationView final : public QWidget
{
    Q_OBJECT
public:
    SignOutConfirmationView(SignOutConfirmationViewModel& viewModel, QWidget* parent = nullptr);
};

} // namespace tarnwick
