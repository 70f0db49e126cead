#pragma once

#include <QWidget>

namespace tarnwick {

class ConfirmPopupView;
class LockerConfirmViewModel;

// The confirmation of leaving a locker, disbanding it or removing a member: its title names the locker
// (and the member), Cancel and the destructive button; everything is out of reach while the action runs.
class LockerConfirmView final : public QWidget
{
    Q_OBJECT
public:
    explicit LockerConfirmView(LockerConfirmViewModel& viewModel, QWidget* parent = nullptr);

private:
    LockerConfirmViewModel& m_viewModel;
    ConfirmPopupView* m_popup;
};

} // namespace tarnwick
