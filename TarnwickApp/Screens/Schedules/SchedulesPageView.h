#pragma once

#include "TarnwickApp/Schedules/SchedulesViewModel.h"
#include "TarnwickDesign/Components/CardListPage.h"

#include <QList>

namespace tarnwick {

class ButtonView;
class ThemedLabel;

// The Schedules page: the banner with the New Schedule button, the line that says when the next
// schedule starts (the model words it again every minute) and the card listing every schedule.
class SchedulesPageView final : public CardListPage
{
    Q_OBJECT
public:
    SchedulesPageView(SchedulesViewModel& viewModel, QWidget* parent = nullptr);

    void render(const SchedulesViewModel::State& state);

private:
    SchedulesViewModel& m_viewModel;
    QWidget* m_nextRow;
    ThemedLabel* m_nextLine;
    QList<SchedulesViewModel::Row> m_shownRows;
    bool m_shownHasGroups = false;
    bool m_built = false;
};

} // namespace tarnwick
