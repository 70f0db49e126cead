#pragma once

#include "Tarnwick_Mac/Onboarding/OnboardingGroupPicker.h"

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace tarnwick {

class ButtonView;
class InstalledApps;
class OnboardingChip;
class ThemedLabel;
class WrapLayout;

// The body of the Distractions and Exceptions steps: the step's message over a card of app chips (with
// "Other app…"), website chips and a field for typing a website.
class OnboardingPickerBody final : public QWidget
{
    Q_OBJECT
public:
    using ApplicationPicker = std::function<QList<QUrl>(QWidget* parent)>;

    OnboardingPickerBody(OnboardingGroupPicker& picker, const OnboardingGroupPicker* excluding,
        InstalledApps& installedApps, const LocalizedText& message, QWidget* parent = nullptr);

    // How "Other app…" asks for application files; none leaves the chip without effect.
    void setApplicationPicker(ApplicationPicker picker) { m_applicationPicker = std::move(picker); }
    void render(const OnboardingGroupPicker::State& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuildChips(const OnboardingGroupPicker::State& state);

    OnboardingGroupPicker& m_picker;
    const OnboardingGroupPicker* m_excluding;
    InstalledApps& m_installedApps;
    ApplicationPicker m_applicationPicker;
    QWidget* m_apps;
    WrapLayout* m_appsLayout;
    QWidget* m_websites;
    WrapLayout* m_websitesLayout;
    OnboardingChip* m_otherApp;
    QLineEdit* m_field;
    ButtonView* m_add;
    ThemedLabel* m_error;
    QList<GroupApp> m_shownApps;
    QStringList m_shownWebsites;
};

} // namespace tarnwick
