#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitEmergencyExitViewModel.h"

#include <QWidget>

namespace tarnwick {

// The emergency-exit popup of a strict limit: a waiting face while the count is fetched or the exit is
// spent, the confirmation with the count of exits left, or the failure with Try Again. Fetches the
// count when first shown.
class TimeLimitEmergencyExitView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int popupWidth = 420;

    TimeLimitEmergencyExitView(TimeLimitEmergencyExitViewModel& viewModel, QWidget* parent = nullptr);

    void render(const TimeLimitEmergencyExitViewModel::State& state);
    QWidget* face() const { return m_face; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TimeLimitEmergencyExitViewModel& m_viewModel;
    QWidget* m_face = nullptr;
    bool m_loadStarted = false;
};

} // namespace tarnwick
