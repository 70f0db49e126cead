#pragma once

#include "TarnwickApp/Sessions/SessionsViewModel.h"

#include <QUuid>
#include <QWidget>
#include <optional>

class QAction;

namespace tarnwick {

class ActiveSessionCardView;
class ListKeyboard;
class MostBlockedCardView;
class MotionSlot;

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

    // Shows `state`: a different session gets a new card, the same one its running time; the recent
    // rows are built again only when they changed.
    void render(const SessionsViewModel::State& state);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void renderSlot(const SessionsViewModel::State& state);
    void renderRecent(const SessionsViewModel::State& state);
    void applyTheme();

    SessionsViewModel& m_viewModel;
    QWidget* m_column = nullptr;
    // The banner or the session's card: a new session's card or the banner fades in rising, and the
    // sections below slide along.
    MotionSlot* m_slot = nullptr;
    QWidget* m_recentRows = nullptr;
    ListKeyboard* m_recentKeys = nullptr;
    QWidget* m_banner = nullptr;
    ActiveSessionCardView* m_card = nullptr;
    std::optional<QUuid> m_shownSessionId;
    // What the recent rows show, so a tick of the running time leaves them alone.
    QList<SessionsViewModel::RecentRow> m_shownRecent;
    bool m_recentRendered = false;
    QAction* m_startAction = nullptr;
};

} // namespace tarnwick
