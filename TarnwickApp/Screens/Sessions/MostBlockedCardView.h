#pragma once

#include "TarnwickApp/Sessions/BlockedTotals.h"
#include "TarnwickApp/Sessions/SessionsViewModel.h"
#include "TarnwickDesign/Components/SelectorEntry.h"

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick {

class SelectorView;

// The ranking of the apps and websites sessions kept locked, over a range the user picks. It tells its
// model when it comes on and off screen; the model reloads the list while it is shown.
class MostBlockedCardView final : public QWidget
{
    Q_OBJECT
public:
    explicit MostBlockedCardView(SessionsViewModel& viewModel, QWidget* parent = nullptr);

    static const SelectorEntry& entryFor(LeaderboardRange range);
    SelectorView* rangeSelector() const { return m_selector; }

    void render(const SessionsViewModel::State& state);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    SessionsViewModel& m_viewModel;
    SelectorView* m_selector = nullptr;
    QWidget* m_rows = nullptr;
    // What the rows show, so other changes of the state leave them alone.
    std::optional<std::pair<LeaderboardRange, QList<BlockedTotal>>> m_shown;
};

} // namespace tarnwick
