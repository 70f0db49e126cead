#pragma once

#include "TarnwickApp/AppGroups/EditAppGroupViewModel.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace tarnwick {

class AppGroupModeSelectorView;
class AppGroupPickerColumn;
class ButtonView;
class Switch;
class TextInputView;
class ThemedLabel;

// The screen on which one app group is created or changed, on the app-groups page or in its popup: a
// header over two cards. The left card holds the name, the mode and what the group lists, with Delete,
// Cancel and Save at its foot; the right card is the picker. The cards share the width; where it is too
// narrow for both they stack, and where the height is short of what they need the cards scroll under
// the header. It scans the installed apps whenever it comes on screen. Escape leaves (back link or Cancel),
// Return saves while Save is enabled.
class AppGroupEditorView final : public QWidget
{
    Q_OBJECT
public:
    // Asks the user for application files ("Choose App…"); an empty list when cancelled.
    using ApplicationPicker = std::function<QList<QUrl>(QWidget* parent)>;

    // The cards side by side are never narrower than these; narrower, they stack.
    static constexpr int leftCardMinimumWidth = 280;
    static constexpr int pickerMinimumWidth = 260;
    // What the lists keep when room is short, before the cards scroll.
    static constexpr int chosenListMinimumHeight = 96;
    static constexpr int stackedPickerMinimumHeight = 320;
    static constexpr double cardRadius = 20;
    // In a sheet the editor takes the window's room less a margin, within these bounds.
    static constexpr QSize sheetMinimumSize { 520, 340 };
    static constexpr QSize sheetMaximumSize { 1400, 900 };
    static constexpr QSize sheetFallbackSize { 920, 640 }; // before it is in a window
    static constexpr int pageMaxWidth = 1000;

    explicit AppGroupEditorView(EditAppGroupViewModel& model, QWidget* parent = nullptr);

    EditAppGroupViewModel& model() const { return m_model; }
    AppGroupPickerColumn* picker() const { return m_picker; }
    // Whether the picker is under the left card rather than beside it.
    bool isStacked() const;
    // The dialog over the desktop's application entries, unless a test or the host sets another.
    void setApplicationPicker(ApplicationPicker picker);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeHint() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const EditAppGroupViewModel::State& state);
    QWidget* buildLeftCard();
    QWidget* buildNameSection();
    QWidget* buildModeSection();
    QWidget* buildAppsSection();
    QWidget* buildWebsitesSection();
    QWidget* buildFooter();
    void renderApps(const EditAppGroupViewModel::State& state);
    void renderWebsites(const EditAppGroupViewModel::State& state);
    void chooseApps();
    void arrangeCards();

    EditAppGroupViewModel& m_model;
    ApplicationPicker m_applicationPicker;
    AppGroupPickerColumn* m_picker = nullptr;
    QWidget* m_cards = nullptr;
    QWidget* m_leftCard = nullptr;
    QWidget* m_pickerCard = nullptr;
    QScrollArea* m_chosenArea = nullptr;
    ThemedLabel* m_title = nullptr;
    TextInputView* m_name = nullptr;
    ThemedLabel* m_taken = nullptr;
    ThemedLabel* m_counter = nullptr;
    ThemedLabel* m_counterError = nullptr;
    AppGroupModeSelectorView* m_mode = nullptr;
    ThemedLabel* m_appsCount = nullptr;
    ThemedLabel* m_appsEmpty = nullptr;
    QVBoxLayout* m_appRows = nullptr;
    QList<GroupApp> m_shownApps;
    ThemedLabel* m_websitesCount = nullptr;
    ThemedLabel* m_websitesEmpty = nullptr;
    ThemedLabel* m_websitesOff = nullptr;
    Switch* m_websitesSwitch = nullptr;
    QWidget* m_websiteRowsHolder = nullptr;
    QVBoxLayout* m_websiteRows = nullptr;
    QStringList m_shownWebsites;
    ButtonView* m_save = nullptr;
    ButtonView* m_cancel = nullptr;
};

} // namespace tarnwick
