/*
 * Holds object names as shared constants, so the code that names a widget and the code that looks
 * it up cannot drift apart. Each string is spelled like its constant, which keeps a name seen in a
 * widget dump easy to trace back. The constants are inline, so the files that include this header
 * share one object for each. Changing a string is enough for users of the constant, but a lookup
 * that spells the name out would stop matching.
 */
#pragma once

#include <QString>

namespace tarnwick::ShellIds {

// Object names of the shell's building blocks and their controls, for tests that find them as a user would.
inline const QString confirmPopup = QStringLiteral("confirmPopup");
inline const QString popupImage = QStringLiteral("popupImage");
inline const QString popupTitle = QStringLiteral("popupTitle");
inline const QString popupSubtitle = QStringLiteral("popupSubtitle");
inline const QString popupButtons = QStringLiteral("popupButtons");
inline const QString popupCancel = QStringLiteral("popupCancel");
inline const QString popupConfirm = QStringLiteral("popupConfirm");
inline const QString errorPopup = QStringLiteral("errorPopup");

inline const QString loadingMessage = QStringLiteral("loadingMessage");
inline const QString loadingSpinner = QStringLiteral("loadingSpinner");

inline const QString pageHeader = QStringLiteral("pageHeader");
inline const QString pageHeaderTitle = QStringLiteral("pageHeaderTitle");
inline const QString pageHeaderSubtitle = QStringLiteral("pageHeaderSubtitle");
inline const QString pageContent = QStringLiteral("pageContent");

inline const QString bannerTitle = QStringLiteral("bannerTitle");
inline const QString bannerSubtitle = QStringLiteral("bannerSubtitle");
inline const QString pillText = QStringLiteral("pillText");
inline const QString cardTitle = QStringLiteral("cardTitle");
inline const QString cardHeader = QStringLiteral("cardHeader");
// findChild() gives back one match, so where several rows are on screen a search for these names
// has to start from the row that is meant.
inline const QString rowTitle = QStringLiteral("rowTitle");
inline const QString rowSubtitle = QStringLiteral("rowSubtitle");

inline const QString accountButton = QStringLiteral("accountButton");
inline const QString accountName = QStringLiteral("accountName");
inline const QString accountAvatar = QStringLiteral("accountAvatar");
inline const QString settingsButton = QStringLiteral("settingsButton");

} // namespace tarnwick::ShellIds
