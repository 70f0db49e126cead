#pragma once

#include <QUuid>
#include <QWidget>
#include <optional>

class QAction;

namespace tarnwick {

class ActiveSessionCardView;
class MostBlockedCardView;
class SessionsViewModel;

// The sessions page: the start banner or the running session's card, the most-blocked card, and the
// recent sessions. Ctrl+N opens the start-session popup while the page is shown.
class SessionsPageView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maximumColumnWidth = 720;
    static constexpr int ringSize = 112;
    static constexpr int ringWidth = 8;

    explicit SessionsPageView(SessionsViewModel& viewModel, QWidget* parent = nullptr);

    QAction* startSessionAction() const { return m_startAction; }
    ActiveSessionCardView* sessionCard() const { return m_card; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void renderSlot();
    void renderRecent();
    void applyTheme();

    SessionsViewModel& m_viewModel;
    QWidget* m_column = nullptr;
    QWidget* m_slot = nullptr;
    QWidget* m_recentRows = nullptr;
    QWidget* m_banner = nullptr;
    ActiveSessionCardView* m_card = nullptr;
    std::optional<QUuid> m_shownSessionId;
    QAction* m_startAction = nullptr;
};

} // namespace tarnwick
