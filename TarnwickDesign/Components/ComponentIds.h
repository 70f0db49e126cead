#pragma once

#include <QString>

namespace tarnwick::ComponentIds {

// Object names of the controls inside the design components, for tests that find them as a user would.
inline const QString secureToggle = QStringLiteral("secureToggle");
inline const QString textInputField = QStringLiteral("textInputField");
inline const QString textInputEditor = QStringLiteral("textInputEditor");
inline const QString textInputTitle = QStringLiteral("textInputTitle");
inline const QString appGroupModeDescription = QStringLiteral("appGroupModeDescription");
// The confirm popup, the loading view, the page banner, the brand pill, the settings card and its rows.
inline const QString confirmPopup = QStringLiteral("confirmPopup");
inline const QString popupImage = QStringLiteral("popupImage");
inline const QString popupTitle = QStringLiteral("popupTitle");
inline const QString popupSubtitle = QStringLiteral("popupSubtitle");
inline const QString popupButtons = QStringLiteral("popupButtons");
inline const QString popupCancel = QStringLiteral("popupCancel");
inline const QString popupConfirm = QStringLiteral("popupConfirm");
inline const QString loadingMessage = QStringLiteral("loadingMessage");
inline const QString loadingSpinner = QStringLiteral("loadingSpinner");
inline const QString bannerTitle = QStringLiteral("bannerTitle");
inline const QString bannerSubtitle = QStringLiteral("bannerSubtitle");
inline const QString pillText = QStringLiteral("pillText");
inline const QString cardTitle = QStringLiteral("cardTitle");
inline const QString cardHeader = QStringLiteral("cardHeader");
inline const QString rowTitle = QStringLiteral("rowTitle");
inline const QString rowSubtitle = QStringLiteral("rowSubtitle");
inline const QString filterAllChip = QStringLiteral("filter-all");
// "filter-<key>" for an item's chip.
inline QString filterChip(const QString& key)
{
    return QStringLiteral("filter-") + key;
}
// "segment-<index>" for a selector's option.
inline QString segment(int index)
{
    return QStringLiteral("segment-%1").arg(index);
}

} // namespace tarnwick::ComponentIds
