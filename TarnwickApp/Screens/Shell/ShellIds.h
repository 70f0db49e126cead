#pragma once

#include <QString>

namespace tarnwick::ShellIds {

// Object names of the shell's building blocks and their controls, for tests that find them as a user would.
inline const QString errorPopup = QStringLiteral("errorPopup");

inline const QString pageHeader = QStringLiteral("pageHeader");
inline const QString pageHeaderTitle = QStringLiteral("pageHeaderTitle");
inline const QString pageHeaderSubtitle = QStringLiteral("pageHeaderSubtitle");
inline const QString pageContent = QStringLiteral("pageContent");
// In place of a page that needs the account server, where there is none.
inline const QString accountServiceMissing = QStringLiteral("accountServiceMissing");

inline const QString accountButton = QStringLiteral("accountButton");
inline const QString accountName = QStringLiteral("accountName");
inline const QString accountAvatar = QStringLiteral("accountAvatar");
inline const QString settingsButton = QStringLiteral("settingsButton");

inline const QString storeNotice = QStringLiteral("storeNotice");
inline const QString storeNoticeLine = QStringLiteral("storeNoticeLine");
inline const QString browserBridgeWarning = QStringLiteral("browserBridgeWarning");
inline const QString browserBridgeWarningText = QStringLiteral("browserBridgeWarningText");

} // namespace tarnwick::ShellIds
