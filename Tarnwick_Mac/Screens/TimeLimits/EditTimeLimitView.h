#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;

namespace tarnwick {

class ButtonView;
class ColumnView;
class DayToggleView;
class EditTimeLimitViewModel;
class GroupChoiceView;
class ThemedLabel;
class TimeLimitModeOption;

// The time-limit editor popup's content: the group, the daily amount and an optional weekend amount,
// the days, the two modes, a notice when part of a change will wait for tomorrow, the last error, and
// Delete, Cancel (Escape) and Save (Return).
class EditTimeLimitView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int popupWidth = 480;

    EditTimeLimitView(EditTimeLimitViewModel& viewModel, QWidget* parent = nullptr);

    void render();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildGroups();
    void fillPicker(QComboBox* picker, qint64 selected);

    EditTimeLimitViewModel& m_viewModel;
    ThemedLabel* m_title;
    ColumnView* m_groups;
    ThemedLabel* m_noGroups;
    QWidget* m_groupScroll;
    QList<GroupChoiceView*> m_groupViews;
    QComboBox* m_minutes;
    QCheckBox* m_weekendToggle;
    QWidget* m_weekendRow;
    QComboBox* m_weekendMinutes;
    QList<DayToggleView*> m_days;
    QList<TimeLimitModeOption*> m_modes;
    QWidget* m_notice;
    ThemedLabel* m_error;
    ButtonView* m_delete;
    ButtonView* m_save;
};

} // namespace tarnwick
