#pragma once

#include "TarnwickApp/Sessions/StartSessionViewModel.h"

#include <QList>
#include <QWidget>

class QScrollArea;

namespace tarnwick {

class AppGroupOptionView;
class ButtonView;
class LengthPresetButton;
class SelectorView;
class ThemedLabel;
class Switch;

// The start-session popup: the groups to lock, the length (a preset, the stepper, or until unlocked),
// strict mode and the start button; or, with no group to lock, a prompt that leads to the editor.
// Escape cancels; Return starts (or opens the editor) unless the main button is disabled.
class StartSessionView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int popupWidth = 480;
    static constexpr int listMaximumHeight = 240;

    explicit StartSessionView(StartSessionViewModel& viewModel, QWidget* parent = nullptr);

    QList<AppGroupOptionView*> optionRows() const { return m_rows; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildChooser();
    QWidget* buildNoGroups();
    void render();
    void rebuildRows();
    void applyTheme();

    StartSessionViewModel& m_viewModel;
    QWidget* m_chooser = nullptr;
    QWidget* m_noGroups = nullptr;
    QScrollArea* m_list = nullptr;
    QWidget* m_listContent = nullptr;
    QList<AppGroupOptionView*> m_rows;
    QList<AppGroup> m_shownGroups;
    bool m_rowsStale = false;
    SelectorView* m_lengthSelector = nullptr;
    QWidget* m_timedPart = nullptr;
    QList<LengthPresetButton*> m_presets;
    ThemedLabel* m_goalLabel = nullptr;
    ButtonView* m_stepDown = nullptr;
    ButtonView* m_stepUp = nullptr;
    ThemedLabel* m_untilUnlockedNote = nullptr;
    QWidget* m_strictRow = nullptr;
    Switch* m_strictSwitch = nullptr;
    ThemedLabel* m_error = nullptr;
    ButtonView* m_start = nullptr;
    ButtonView* m_createGroup = nullptr;
};

} // namespace tarnwick
