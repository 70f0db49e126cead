#pragma once

#include <QWidget>

namespace tarnwick {

class ConfirmPopupView;
class EndSessionConfirmViewModel;

// Asks before the running session is unlocked (open-ended) or ended early (timed).
class EndSessionConfirmView final : public QWidget
{
    Q_OBJECT
public:
    explicit EndSessionConfirmView(EndSessionConfirmViewModel& viewModel, QWidget* parent = nullptr);

    ConfirmPopupView* popup() const { return m_popup; }

private:
    ConfirmPopupView* m_popup;
};

} // namespace tarnwick
