#pragma once

#include "Platform/Workspace/DesktopBridge/DesktopExtension.h"
#include "TarnwickCore/Localization.h"

#include <QObject>

namespace tarnwick {

class Settings;

namespace DesktopWatchNoticeTexts {
inline constexpr LocalizedText title { "Mac", "home.desktopWatch.title",
    "Native Wayland windows are not watched on this desktop" };
inline constexpr LocalizedText subtitle {
    "Mac", "home.desktopWatch.subtitle",
    "Sessions block and see only apps that run through XWayland until Tarnwick's GNOME Shell extension is on."
};
inline constexpr LocalizedText howTo { "Mac", "home.desktopWatch.howTo", "How to Turn It On" };
inline constexpr LocalizedText missing { "Mac", "home.desktopWatch.missing",
    "Install the extension (scripts/run installs it for you), then log out and back in: GNOME Shell finds "
    "new "
    "extensions when you log in. Tarnwick then asks to turn it on." };
inline constexpr LocalizedText disabled { "Mac", "home.desktopWatch.disabled",
    "The extension is installed but off. Turn it on to let Tarnwick see, hide and close native Wayland "
    "windows; you can turn it off again in GNOME's Extensions app." };
inline constexpr LocalizedText turnOn { "Mac", "home.desktopWatch.turnOn", "Turn On" };
inline constexpr LocalizedText asked { "Mac", "home.desktopWatch.asked",
    "GNOME Shell was asked to turn the extension on. If this notice stays, log out and back in." };
} // namespace DesktopWatchNoticeTexts

// The notice on Home while the desktop shows its native Wayland windows to the program only through an
// extension that is not running (GNOME Shell). Its one button explains how to turn it on; where the
// extension is installed the user can turn it on from there. The consent is kept until the extension
// runs, so one installed now is turned on by itself once the desktop finds it at the next login.
class DesktopWatchNoticeViewModel final : public QObject
{
    Q_OBJECT

public:
    struct State
    {
        bool visible = false;
        bool explaining = false;
        // Installed and off: the program can turn it on.
        bool canTurnOn = false;
        // The user agreed; the desktop has not turned it on yet.
        bool turnOnAsked = false;

        bool operator==(const State&) const = default;
    };

    DesktopWatchNoticeViewModel(
        platform::DesktopExtension& extension, Settings& settings, QObject* parent = nullptr);

    const State& state() const { return m_state; }

public Q_SLOTS:
    void toggleExplanation();
    void turnOn();

Q_SIGNALS:
    void stateChanged(const tarnwick::DesktopWatchNoticeViewModel::State& state);

private:
    void update();

    platform::DesktopExtension& m_extension;
    Settings& m_settings;
    State m_state;
    bool m_explaining = false;
    bool m_enableAsked = false;
};

} // namespace tarnwick
