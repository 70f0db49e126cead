/*
 * Gives the widgets of the time-limit screens fixed object names in one place. The code that
 * builds a widget and the code that looks it up share the same constant, so a mistyped name fails
 * to compile instead of finding nothing. The inline variables are one object for the whole
 * program, however many sources include the header.
 */
#pragma once

#include <QString>

namespace tarnwick::TimeLimitsIds {

// Object names of the time-limit screens' controls, for tests that find them as a user would.
inline const QString page = QStringLiteral("timeLimitsPage");
inline const QString newButton = QStringLiteral("timeLimitsNewButton");
// The warning stays in the page while hidden, so finding it does not mean it is showing.
inline const QString browserWarning = QStringLiteral("timeLimitsBrowserWarning");
// Present only while the list has no limits.
inline const QString emptyRow = QStringLiteral("timeLimitsEmptyRow");
inline const QString rules = QStringLiteral("timeLimitsRules");
// Each limit's row has this same name, and so do the parts inside it. To reach one limit's switch,
// find its row first and search within that.
inline const QString row = QStringLiteral("timeLimitRow");
inline const QString rowButton = QStringLiteral("timeLimitRowButton");
inline const QString rowTitle = QStringLiteral("timeLimitRowTitle");
inline const QString rowSummary = QStringLiteral("timeLimitRowSummary");
inline const QString rowSwitch = QStringLiteral("timeLimitRowSwitch");
// Exists only for a limit that is counting or spent, so a lookup in another row finds nothing.
inline const QString rowBar = QStringLiteral("timeLimitRowBar");
inline const QString rowStatus = QStringLiteral("timeLimitRowStatus");
// This text and the keep button below exist only in a row with a pending change.
inline const QString rowPending = QStringLiteral("timeLimitRowPending");
inline const QString keepButton = QStringLiteral("timeLimitKeepButton");

inline const QString editor = QStringLiteral("timeLimitEditor");
inline const QString editorTitle = QStringLiteral("timeLimitEditorTitle");
inline const QString groupOption = QStringLiteral("timeLimitGroupOption");
inline const QString noGroups = QStringLiteral("timeLimitNoGroups");
inline const QString minutesPicker = QStringLiteral("timeLimitMinutesPicker");
inline const QString weekendToggle = QStringLiteral("timeLimitWeekendToggle");
inline const QString weekendPicker = QStringLiteral("timeLimitWeekendPicker");
inline const QString dayToggle = QStringLiteral("timeLimitDayToggle"); // one per day, property "weekday"
inline const QString softMode = QStringLiteral("timeLimitSoftMode");
inline const QString strictMode = QStringLiteral("timeLimitStrictMode");
inline const QString fromTomorrow = QStringLiteral("timeLimitFromTomorrow");
inline const QString errorLine = QStringLiteral("timeLimitErrorLine");
inline const QString deleteButton = QStringLiteral("timeLimitDeleteButton");
inline const QString cancelButton = QStringLiteral("timeLimitCancelButton");
inline const QString saveButton = QStringLiteral("timeLimitSaveButton");

inline const QString emergencyExit = QStringLiteral("timeLimitEmergencyExit");
inline const QString exitCount = QStringLiteral("timeLimitExitCount");

// The strings of these two differ from the constants' names, so a search by text has to use the
// string.
inline const QString trayRows = QStringLiteral("timeLimitMenuBarRows");
// Shared by all line labels of the block, which are replaced when the lines change.
inline const QString trayLine = QStringLiteral("timeLimitMenuBarLine");

} // namespace tarnwick::TimeLimitsIds
