#pragma once

#include "TarnwickApp/Onboarding/OnboardingViewModel.h"
#include "TarnwickCore/Localization.h"

#include <QWidget>
#include <functional>
#include <map>
#include <optional>

class QBoxLayout;
class QVBoxLayout;

namespace tarnwick {

class AuthService;
class ButtonView;
class InstalledApps;
class OnboardingGroupPicker;
class Clock;
class OnboardingMascotView;
class OnboardingPickerBody;
class OnboardingProgressView;
class OnboardingStatusLine;
class OpenAtLoginModel;
class PlaceMotion;
class ThemedLabel;
class TimerFactory;

// The first-run screen: one frame for all eight steps, on a dark backdrop. The first and last pages
// show the large mascot over centred texts; the numbered steps the progress row, a small mascot beside
// the texts, the step's body, "Back", the step's buttons and a note.
class OnboardingView final : public QWidget
{
    Q_OBJECT
public:
    struct Collaborators
    {
        OnboardingViewModel& model;
        OnboardingGroupPicker& distractions;
        OnboardingGroupPicker& exceptions;
        OpenAtLoginModel& openAtLogin;
        AuthService& auth;
        InstalledApps& installedApps;
        // Opens the start-session popup.
        std::function<void()> startSession;
        // False where the program runs without a backend: nobody can sign in.
        bool accountsAvailable = true;
        // The mascot's motion; none: it stands still.
        const Clock* clock = nullptr;
        // Whether motion is reduced; empty: the desktop's preference.
        std::function<bool()> reducesMotion;
        // The mascot's frame timer; none: Qt's.
        TimerFactory* frameTimers = nullptr;
    };

    explicit OnboardingView(Collaborators collaborators, QWidget* parent = nullptr);

    void render(const OnboardingViewModel::State& state);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Action
    {
        LocalizedText text;
        std::function<void()> run;
        bool enabled = true;
    };
    struct Actions
    {
        std::optional<Action> secondary;
        Action primary;
        std::optional<LocalizedText> note;
        QString noteText;
        // What the note counts, when it is the picker's count.
        std::optional<qsizetype> count;
    };

    Actions actionsFor(const OnboardingViewModel::State& state) const;
    void buildActions(const Actions& actions, bool hero);
    void refreshBodies(const OnboardingViewModel::State& state);
    QWidget* buildBodies();
    void renderStep(const OnboardingViewModel::State& state);

    Collaborators m_c;
    OnboardingProgressView* m_progress;
    QBoxLayout* m_progressRow;
    QBoxLayout* m_contentColumn;
    QBoxLayout* m_header;
    // What a step change slides in from the side the user moves towards: the texts and the body.
    QWidget* m_texts;
    QWidget* m_bodyHolder;
    QWidget* m_backdrop;
    OnboardingMascotView* m_mascot;
    // Where the header places the mascot, which lies over the whole page.
    QWidget* m_mascotSlot;
    PlaceMotion* m_mascotPlace;
    ThemedLabel* m_heroEyebrow;
    ThemedLabel* m_eyebrow;
    ThemedLabel* m_title;
    std::map<OnboardingStep, QWidget*> m_bodies;
    ThemedLabel* m_accountMessage = nullptr;
    OnboardingStatusLine* m_notificationStatus = nullptr;
    OnboardingStatusLine* m_openAtLoginStatus = nullptr;
    QWidget* m_topSpace;
    QWidget* m_band;
    QWidget* m_heroBand;
    QVBoxLayout* m_heroButtons;
    QWidget* m_stepBand;
    ButtonView* m_back;
    QBoxLayout* m_stepButtons;
    ThemedLabel* m_note;
    ButtonView* m_primary = nullptr;
    QString m_actionsKey;
    std::optional<OnboardingStep> m_shownStep;
    std::optional<qsizetype> m_shownCount;
    std::optional<bool> m_shownSignedIn;
    // The window is too short for the first and last pages' large mascot and title.
    bool m_compact = false;
    bool m_progressRoom = true;
};

} // namespace tarnwick
