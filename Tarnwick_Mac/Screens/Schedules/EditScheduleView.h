#pragma once

#include <QList>
#include <QWidget>

namespace tarnwick {

class ButtonView;
class ColumnView;
class DayToggleView;
class EditScheduleViewModel;
class GroupChoiceView;
class ThemedLabel;
class TimePillView;

// The schedule editor popup's content: the group to lock, the days, the window from a start to an end
// time with a line about its length, the stored schedule's next start with Skip It / Don't Skip, the
// last error, and Delete, Cancel (Escape) and Save (Return).
class EditScheduleView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int popupWidth = 480;

    EditScheduleView(EditScheduleViewModel& viewModel, QWidget* parent = nullptr);

    void render();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuildGroups();

    EditScheduleViewModel& m_viewModel;
    ThemedLabel* m_title;
    ColumnView* m_groups;
    QList<GroupChoiceView*> m_groupViews;
    QList<DayToggleView*> m_days;
    TimePillView* m_start;
    TimePillView* m_end;
    ThemedLabel* m_length;
    QWidget* m_nextRow;
    ThemedLabel* m_nextLine;
    ButtonView* m_skip;
    ButtonView* m_unskip;
    ThemedLabel* m_error;
    ButtonView* m_delete;
    ButtonView* m_save;
};

} // namespace tarnwick
