#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitsViewModel.h"
#include "TarnwickDesign/Components/CardListPage.h"

#include <QList>

namespace tarnwick {

class ThemedLabel;

// The Time limits page: the banner with New Time Limit, the warning about browsers whose sites cannot be
// read, the card listing every limit with today's status (the model counts it again every 15 s) and the
// rules for when a change takes effect.
class TimeLimitsPageView final : public CardListPage
{
    Q_OBJECT
public:
    TimeLimitsPageView(TimeLimitsViewModel& viewModel, QWidget* parent = nullptr);

    void render(const TimeLimitsViewModel::State& state);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TimeLimitsViewModel& m_viewModel;
    QWidget* m_warning;
    ThemedLabel* m_warningText;
    QList<TimeLimitsViewModel::Row> m_shownRows;
    bool m_shownHasGroups = false;
    bool m_built = false;
};

} // namespace tarnwick
