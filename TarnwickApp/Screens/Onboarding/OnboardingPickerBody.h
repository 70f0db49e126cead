#pragma once

#include "TarnwickApp/Onboarding/OnboardingGroupPicker.h"

#include <QWidget>

class QLineEdit;

namespace tarnwick {

class ButtonView;
class InstalledAppListView;
class InstalledApps;
class OnboardingChip;
class ThemedLabel;
class WrapLayout;

// The body of the Distractions and Exceptions steps: the step's message over a card of app chips (with
// "Other app…", which opens the searchable list of installed apps below them), website chips and a
// field for typing a website.
class OnboardingPickerBody final : public QWidget
{
    Q_OBJECT
public:
    OnboardingPickerBody(OnboardingGroupPicker& picker, const OnboardingGroupPicker* excluding,
        InstalledApps& installedApps, const LocalizedText& message, QWidget* parent = nullptr);

    void render(const OnboardingGroupPicker::State& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildChips(const OnboardingGroupPicker::State& state);

    OnboardingGroupPicker& m_picker;
    const OnboardingGroupPicker* m_excluding;
    InstalledApps& m_installedApps;
    QWidget* m_apps;
    WrapLayout* m_appsLayout;
    QWidget* m_websites;
    WrapLayout* m_websitesLayout;
    OnboardingChip* m_otherApp;
    InstalledAppListView* m_appList;
    QLineEdit* m_field;
    ButtonView* m_add;
    ThemedLabel* m_error;
    QList<GroupApp> m_shownApps;
    QStringList m_shownWebsites;
};

} // namespace tarnwick
