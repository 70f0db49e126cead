#pragma once

#include "TarnwickApp/Screens/Common/EditorFrameView.h"
#include "TarnwickApp/TimeLimits/EditTimeLimitViewModel.h"

#include <QList>

class QCheckBox;
class QComboBox;

namespace tarnwick {

class ThemedLabel;
class TimeLimitModeOption;

// The time-limit editor popup's content: in the shared editor frame, the daily amount and an optional
// weekend amount, the days, the two modes, and a notice when part of a change will wait for tomorrow.
class EditTimeLimitView final : public EditorFrameView
{
    Q_OBJECT
public:
    EditTimeLimitView(EditTimeLimitViewModel& viewModel, QWidget* parent = nullptr);

    // Shows `state` as it is; writes nothing back.
    void render(const EditTimeLimitViewModel::State& state);

private:
    static void fillPicker(QComboBox* picker, const EditTimeLimitViewModel::State& state, qint64 selected);

    EditTimeLimitViewModel& m_viewModel;
    ThemedLabel* m_noGroups;
    QComboBox* m_minutes;
    QCheckBox* m_weekendToggle;
    QWidget* m_weekendRow;
    QComboBox* m_weekendMinutes;
    QList<TimeLimitModeOption*> m_modes;
    QWidget* m_notice;
};

} // namespace tarnwick
