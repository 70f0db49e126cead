/*
 * Gives the app-group screens one shared set of object names. The views set them on their widgets
 * with `setObjectName`, and a test looks the same constants up, so neither side spells out a
 * string. A name may sit on several widgets at once, as with rows and their labels; such a widget
 * has to be looked up inside its own row or told apart by a property. The constants are inline, so
 * every source file that includes them shares one object for each.
 */
#pragma once

#include "TarnwickApp/Screens/Common/InstalledAppListIds.h"

#include <QString>

namespace tarnwick::AppGroupsIds {

// Object names of the app-group screens' controls, for tests that find them as a user would.
inline const QString page = QStringLiteral("appGroupsPage");
inline const QString newGroupButton = QStringLiteral("appGroupsNewGroup");
inline const QString exceptionsRow = QStringLiteral("appGroupsExceptionsRow");
// The name does not say which group a row opens. The page also puts the group's id on the row as
// the "groupId" property.
inline const QString groupRow = QStringLiteral("appGroupsGroupRow"); // each preset and own group's row
// This card does not exist while there are no presets, so a lookup can rightly find nothing. The
// own groups' card is there even when it holds only the empty row.
inline const QString presetsCard = QStringLiteral("appGroupsPresetsCard");
inline const QString groupsCard = QStringLiteral("appGroupsGroupsCard");
inline const QString emptyRow = QStringLiteral("appGroupsEmptyRow");
// The error view, its message and its retry button are named together: the page hands all three to
// the `ErrorStateView` it creates.
inline const QString errorView = QStringLiteral("appGroupsError");
inline const QString errorMessage = QStringLiteral("appGroupsErrorMessage");
inline const QString retryButton = QStringLiteral("appGroupsRetry");
// Set on the labels inside every `AppGroupRowView`, so search from one row and not from the page.
inline const QString rowName = QStringLiteral("appGroupsRowName");
inline const QString rowSummary = QStringLiteral("appGroupsRowSummary");

inline const QString editor = QStringLiteral("appGroupEditor");
inline const QString editorScroll = QStringLiteral("appGroupEditorScroll");
inline const QString backLink = QStringLiteral("appGroupEditorBack");
inline const QString title = QStringLiteral("appGroupEditorTitle");
inline const QString explainer = QStringLiteral("appGroupEditorExplainer");
inline const QString nameField = QStringLiteral("appGroupEditorName");
inline const QString readOnlyName = QStringLiteral("appGroupEditorReadOnlyName");
inline const QString nameTaken = QStringLiteral("appGroupEditorNameTaken");
inline const QString nameCounter = QStringLiteral("appGroupEditorNameCounter");
inline const QString nameCounterError
    = QStringLiteral("appGroupEditorNameCounterError"); // over 30 characters
inline const QString modeSelector = QStringLiteral("appGroupEditorMode");
inline const QString appsCount = QStringLiteral("appGroupEditorAppsCount");
inline const QString appsEmpty = QStringLiteral("appGroupEditorAppsEmpty");
inline const QString chosenApp = QStringLiteral("appGroupEditorChosenApp"); // each chosen app's row
inline const QString websitesCount = QStringLiteral("appGroupEditorWebsitesCount");
inline const QString websitesEmpty = QStringLiteral("appGroupEditorWebsitesEmpty");
inline const QString websitesOff = QStringLiteral("appGroupEditorWebsitesOff");
inline const QString websitesSwitch = QStringLiteral("appGroupEditorWebsitesSwitch");
inline const QString chosenWebsite = QStringLiteral("appGroupEditorChosenWebsite"); // each listed site's row
// `ChosenRowView` sets this on its own button, the same for apps and websites, so the row has to
// be found first.
inline const QString removeButton = QStringLiteral("appGroupEditorRemove"); // inside each chosen row
inline const QString deleteButton = QStringLiteral("appGroupEditorDelete");
inline const QString cancelButton = QStringLiteral("appGroupEditorCancel");
inline const QString saveButton = QStringLiteral("appGroupEditorSave");

inline const QString tabs = QStringLiteral("appGroupPickerTabs");
// These four take their values from the shared installed-app list, whose widgets carry those
// names. A change there carries over to here, whereas a literal in this place would stop matching.
inline const QString appSearch = InstalledAppListIds::search;
inline const QString appList = InstalledAppListIds::list;
inline const QString appRow = InstalledAppListIds::row; // its bundle id is the "bundleID" property
inline const QString appSpinner = InstalledAppListIds::spinner;
inline const QString chooseAppButton = QStringLiteral("appGroupPickerChooseApp");
inline const QString websiteField = QStringLiteral("appGroupPickerWebsite");
inline const QString websiteHint = QStringLiteral("appGroupPickerWebsiteHint");
inline const QString websiteInvalid = QStringLiteral("appGroupPickerWebsiteInvalid");
inline const QString websiteRow = QStringLiteral("appGroupPickerWebsiteRow"); // each site's row

// Set on the confirmation view itself, not on the popup content that fills it.
inline const QString deletePopup = QStringLiteral("deleteAppGroupPopup");

} // namespace tarnwick::AppGroupsIds
