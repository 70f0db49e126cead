#pragma once

#include "TarnwickApp/AppGroups/AppGroup.h"
#include "TarnwickCore/Localization.h"

#include <QIcon>
#include <QList>
#include <QSet>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

namespace tarnwick {

class AppGroupOptionView;
class ButtonView;
class ColumnView;
class DayToggleView;
class ThemedLabel;

// The frame the schedule and time-limit editors share: a title, a headed list of app groups to choose
// from, the editor's own sections, the last error, and Delete, Cancel (Escape) and Save (Return). It
// only shows what it is given and reports the user's choices; the editor wires them to its model.
class EditorFrameView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int popupWidth = 480;

    // Object names of the frame's controls, given by each editor.
    struct Ids
    {
        QString editor;
        QString title;
        QString groupOption;
        QString errorLine;
        QString deleteButton;
        QString cancelButton;
        QString saveButton;
    };

    EditorFrameView(const Ids& ids, const LocalizedText& groupHeading, QWidget* parent = nullptr);

protected:
    // Sends the frame's choices to the editor's model, and each state it publishes to `render`.
    template <typename ViewModel, typename View>
    void connectModel(ViewModel& model, View* view, void (View::*render)(const typename ViewModel::State&))
    {
        connect(this, &EditorFrameView::weekdayToggled, &model, &ViewModel::toggleWeekday);
        connect(this, &EditorFrameView::groupChosen, &model, &ViewModel::setGroupId);
        connect(this, &EditorFrameView::deleteRequested, &model, &ViewModel::remove);
        connect(this, &EditorFrameView::cancelRequested, &model, &ViewModel::cancel);
        connect(this, &EditorFrameView::saveRequested, &model, &ViewModel::save);
        connect(&model, &ViewModel::stateChanged, view, render);
    }
    // Shows the frame's part of an editor's state: the title, groups, days, error and buttons.
    template <typename ViewModel>
    void showFrame(const typename ViewModel::State& state, const ViewModel& model,
        const LocalizedText& newTitle, const LocalizedText& title)
    {
        showTitle(state.isNew ? newTitle : title);
        showGroups(state.groupOptions, state.groupId,
            [&model](const QString& bundleID) { return model.appIcon(bundleID); });
        showWeekdays(state.weekdays);
        showError(state.errorText);
        showButtons(!state.isNew, state.canSave);
    }

    // Where an editor adds its sections, between the group list and the error line.
    ColumnView* body() const { return m_body; }
    // The group section, for a line under the list.
    ColumnView* groupSection() const { return m_groupSection; }
    // A section heading in the editors' style.
    static ThemedLabel* heading(const LocalizedText& text, QWidget* parent);
    // A headed row of the seven days in the user's week order, added to the body; clicks come as
    // `weekdayToggled`.
    void addDaySection(const LocalizedText& title, const QString& toggleName);
    void showWeekdays(const QSet<qint64>& weekdays);

    void showTitle(const LocalizedText& title);
    using IconProvider = std::function<QIcon(const QString& bundleID)>;
    // Rebuilds the rows only when the offered groups changed; rings the chosen one. `iconFor` gives the
    // icons of the groups' apps.
    void showGroups(
        const QList<AppGroup>& options, const std::optional<QUuid>& chosen, const IconProvider& iconFor);
    bool hasGroupRows() const { return !m_groupViews.isEmpty(); }
    void setGroupListVisible(bool visible);
    void showError(const QString& error);
    void showButtons(bool deletable, bool canSave);

    void keyPressEvent(QKeyEvent* event) override;

Q_SIGNALS:
    void groupChosen(const QUuid& id);
    void weekdayToggled(qint64 weekday);
    void deleteRequested();
    void cancelRequested();
    void saveRequested();

private:
    Ids m_ids;
    ThemedLabel* m_title;
    ColumnView* m_groupSection;
    QWidget* m_groupList;
    ColumnView* m_groups;
    QList<AppGroupOptionView*> m_groupViews;
    ColumnView* m_body;
    QList<DayToggleView*> m_days;
    ThemedLabel* m_error;
    ButtonView* m_delete;
    ButtonView* m_save;
};

} // namespace tarnwick
