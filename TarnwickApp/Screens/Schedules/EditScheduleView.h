#pragma once

#include "TarnwickApp/Schedules/EditScheduleViewModel.h"
#include "TarnwickApp/Screens/Common/EditorFrameView.h"

#include <QList>

namespace tarnwick {

class ButtonView;
class ThemedLabel;
class TimePillView;

// The schedule editor popup's content: in the shared editor frame, the days, the window from a start
// to an end time with a line about its length, and the stored schedule's next start with Skip It /
// Don't Skip.
class EditScheduleView final : public EditorFrameView
{
    Q_OBJECT
public:
    EditScheduleView(EditScheduleViewModel& viewModel, QWidget* parent = nullptr);

    // Shows `state` as it is; writes nothing back.
    void render(const EditScheduleViewModel::State& state);

private:
    EditScheduleViewModel& m_viewModel;
    TimePillView* m_start;
    TimePillView* m_end;
    ThemedLabel* m_length;
    QWidget* m_nextRow;
    ThemedLabel* m_nextLine;
    ButtonView* m_skip;
    ButtonView* m_unskip;
};

} // namespace tarnwick
