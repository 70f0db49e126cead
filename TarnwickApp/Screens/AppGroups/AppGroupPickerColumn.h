#pragma once

#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"
#include "TarnwickDesign/Components/SelectorEntry.h"

#include <QHash>
#include <QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace tarnwick {

class ButtonView;
class InstalledAppListView;
class SelectorView;
class TextInputView;
class ThemedLabel;

// The right card of the app-group editor: Apps (search, the installed apps with a check on each chosen
// one, "Choose App…") and Websites (a field that adds a site on Return, a hint or the error under it,
// and the sites added, each removed by a click). The tab belongs to this view; the rest to the model.
class AppGroupPickerColumn final : public QWidget
{
    Q_OBJECT
public:
    static const SelectorEntry& appsEntry();
    static const SelectorEntry& websitesEntry();

    explicit AppGroupPickerColumn(EditAppGroupViewModel& model, QWidget* parent = nullptr);

    const SelectorEntry& tabEntry() const { return m_tab; }
    void setTabEntry(const SelectorEntry& entry);

Q_SIGNALS:
    // "Choose App…": the editor asks the user for application files.
    void chooseAppRequested();

private:
    void render(const EditAppGroupViewModel::State& state);
    void renderApps(const EditAppGroupViewModel::State& state);
    void renderWebsites(const EditAppGroupViewModel::State& state);
    QWidget* buildAppsTab();
    QWidget* buildWebsitesTab();

    EditAppGroupViewModel& m_model;
    SelectorEntry m_tab;
    SelectorView* m_selector;
    QStackedWidget* m_stack;
    InstalledAppListView* m_apps = nullptr;
    TextInputView* m_website = nullptr;
    ThemedLabel* m_websiteHint = nullptr;
    ThemedLabel* m_websiteInvalid = nullptr;
    QVBoxLayout* m_websiteRows = nullptr;
    QStringList m_shownWebsites;
};

} // namespace tarnwick
