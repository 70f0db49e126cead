#pragma once

#include <QWidget>

namespace tarnwick {

class EmergencyExitViewModel;

// The emergency-exit popup: a spinner while the count is read or the exit spent, then the confirmation
// with the month's count, or the failure with Try Again. It reads the count once each time it is shown.
class EmergencyExitView final : public QWidget
{
    Q_OBJECT
public:
    explicit EmergencyExitView(EmergencyExitViewModel& viewModel, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* buildLoading();
    QWidget* buildReady();
    QWidget* buildFailed();

    EmergencyExitViewModel& m_viewModel;
    QWidget* m_content = nullptr;
    int m_shownPhase = -1;
};

} // namespace tarnwick
