#pragma once

#include "TarnwickDesign/Components/SelectorEntry.h"
#include "Tarnwick_Mac/Sessions/BlockedTotals.h"

#include <QWidget>
#include <vector>

namespace tarnwick {

class SelectorView;
class SessionsViewModel;

// The ranking of the apps and websites sessions kept locked, over a range the user picks. It asks its
// model to reload whenever it is shown and whenever the range or the recent sessions change.
class MostBlockedCardView final : public QWidget
{
    Q_OBJECT
public:
    explicit MostBlockedCardView(SessionsViewModel& viewModel, QWidget* parent = nullptr);

    static const SelectorEntry& entryFor(LeaderboardRange range);
    SelectorView* rangeSelector() const { return m_selector; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadIfNeeded();
    void renderRows();

    SessionsViewModel& m_viewModel;
    SelectorView* m_selector = nullptr;
    QWidget* m_rows = nullptr;
    QString m_loadedKey;
};

} // namespace tarnwick
