/*
 * Holds the object names that the session views set on themselves and their controls, and by which
 * a lookup such as findChild can reach them. The constants are inline, so each source file that
 * includes them shares one QString per name. Views and lookups should both use the constant, since
 * a name typed by hand that is slightly off compiles and simply finds nothing.
 */
#pragma once

#include <QString>

namespace tarnwick::SessionsIds {

// Object names of the session screens and their controls, for tests that find them as a user would.
// The popups built on the shared confirmation use the shell's names for their title and buttons.

// Start-session popup.
inline const QString startSessionView = QStringLiteral("startSessionView");
inline const QString groupOption = QStringLiteral("groupOption"); // one per group; accessible name: the group
inline const QString groupList = QStringLiteral("groupList");
inline const QString lengthSelector = QStringLiteral("lengthSelector");
inline const QString lengthPreset = QStringLiteral("lengthPreset"); // one per preset; property "minutes"
inline const QString goalLabel = QStringLiteral("goalLabel");
inline const QString goalStepDown = QStringLiteral("goalStepDown");
inline const QString goalStepUp = QStringLiteral("goalStepUp");
inline const QString untilUnlockedNote = QStringLiteral("untilUnlockedNote");
inline const QString strictSwitch = QStringLiteral("strictSwitch");
inline const QString startError = QStringLiteral("startError");
inline const QString startCancel = QStringLiteral("startCancel");
inline const QString startButton = QStringLiteral("startButton");
inline const QString noGroupsText = QStringLiteral("noGroupsText");
inline const QString createGroupButton = QStringLiteral("createGroupButton");

// Sessions page.
inline const QString sessionsPage = QStringLiteral("sessionsPage");
inline const QString startBanner = QStringLiteral("startBanner");
// The button inside startBanner. Both exist only while the page shows the banner, which is when no
// session is active.
inline const QString bannerStartButton = QStringLiteral("bannerStartButton");
// Names a QAction and not a widget, so a search limited to QWidget does not find it.
inline const QString startSessionAction = QStringLiteral("startSessionAction");
inline const QString activeSessionCard = QStringLiteral("activeSessionCard");
inline const QString sessionKicker = QStringLiteral("sessionKicker");
inline const QString sessionGroupName = QStringLiteral("sessionGroupName");
inline const QString sessionTimer = QStringLiteral("sessionTimer");
inline const QString sessionPlannedEnd = QStringLiteral("sessionPlannedEnd");
inline const QString sessionRing = QStringLiteral("sessionRing");
inline const QString sessionContents = QStringLiteral("sessionContents");
inline const QString sessionMore = QStringLiteral("sessionMore");
inline const QString sessionEndButton = QStringLiteral("sessionEndButton");
inline const QString recentSessions = QStringLiteral("recentSessions");
// Set on every row of the recent list, so the name alone does not tell rows apart: findChild
// returns just one of them and findChildren returns them all. Each row also holds one
// recentOutcome label.
inline const QString recentSessionRow = QStringLiteral("recentSessionRow");
inline const QString recentOutcome = QStringLiteral("recentOutcome");
inline const QString mostBlockedCard = QStringLiteral("mostBlockedCard");
// The selector inside mostBlockedCard, and not the header around it.
inline const QString mostBlockedRange = QStringLiteral("mostBlockedRange");
inline const QString blockedTotalRow = QStringLiteral("blockedTotalRow");

// Tray window.
inline const QString trayWindow = QStringLiteral("menuBarWindow");
// The strings of the tray group begin with menuBar while the constants begin with tray, so a
// search for one spelling misses the other.
inline const QString trayNoSession = QStringLiteral("menuBarNoSession");
inline const QString trayStartButton = QStringLiteral("menuBarStartButton");
inline const QString trayKicker = QStringLiteral("menuBarKicker");
inline const QString trayGroupName = QStringLiteral("menuBarGroupName");
inline const QString trayTimer = QStringLiteral("menuBarTimer");
inline const QString trayEndButton = QStringLiteral("menuBarEndButton");
inline const QString trayTimeLimits = QStringLiteral("menuBarTimeLimits");
inline const QString trayOpen = QStringLiteral("menuBarOpen");
inline const QString traySettings = QStringLiteral("menuBarSettings");
inline const QString trayQuit = QStringLiteral("menuBarQuit");

// Popups that end a session.
inline const QString endSessionConfirm = QStringLiteral("endSessionConfirm");
inline const QString emergencyExit = QStringLiteral("emergencyExit");
inline const QString emergencyRemaining = QStringLiteral("emergencyRemaining");
// Set on the outer SessionEndedView; the confirmation popup is a child of it.
inline const QString sessionEnded = QStringLiteral("sessionEnded");

} // namespace tarnwick::SessionsIds
