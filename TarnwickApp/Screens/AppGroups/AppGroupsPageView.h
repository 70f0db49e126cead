#pragma once

#include "TarnwickApp/AppGroups/AppGroupsViewModel.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tarnwick {

class AppGroupEditorView;
class ErrorStateView;
class ThemedLabel;

// The app-groups page: a banner with "New Group" over the always-allowed, predefined and own groups, or,
// while the navigation has an editor target, the editor on the page. Every new target brings a new
// editor and model; the switch fades in (and rises, unless motion is reduced).
class AppGroupsPageView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int listMaxWidth = 720;

    explicit AppGroupsPageView(AppGroupsViewModel& model, QWidget* parent = nullptr);
    ~AppGroupsPageView() override;

    // The editor shown now; null while the list shows.
    AppGroupEditorView* editor() const { return m_editor; }

private:
    QMargins editorMargins() const;
    void render(const AppGroupsViewModel::State& state);
    void rebuildCards(const AppGroupsViewModel::State& state);
    QWidget* groupRow(const AppGroupsViewModel::Row& row, bool exceptions);
    void showEditor(const std::optional<AppGroupEditorTarget>& target, bool animated);
    void animateIn(QWidget* incoming);

    AppGroupsViewModel& m_model;
    QStackedLayout* m_stack;
    QScrollArea* m_list;
    QVBoxLayout* m_listColumn;
    ErrorStateView* m_error;
    QWidget* m_cards = nullptr;
    QWidget* m_editorHolder;
    QVBoxLayout* m_editorLayout;
    QPointer<AppGroupEditorView> m_editor;
    std::optional<QUuid> m_editorTarget;
    std::optional<AppGroupsViewModel::State> m_shown;
};

} // namespace tarnwick
