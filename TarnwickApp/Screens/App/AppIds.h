#pragma once

// Object names of the application's windows and commands, for tests that find them as a user would.
namespace tarnwick::AppIds {

inline constexpr auto settingsAction = "app.settingsAction";
inline constexpr auto openWindowAction = "app.openWindowAction";
inline constexpr auto quitAction = "app.quitAction";
inline constexpr auto trayWindow = "app.menuBarWindow";
inline constexpr auto trayIcon = "app.trayIcon";

} // namespace tarnwick::AppIds
