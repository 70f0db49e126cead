/*
 * Holds the object names that the schedule page, its rows, the editor and the time pills give
 * their widgets. As inline constants they are one object each across the program, so views and
 * lookups share the same spelling. Several names occur more than once on screen, so a lookup has
 * to start from the right parent.
 */
#pragma once

#include <QString>

namespace tarnwick::SchedulesIds {

// Object names of the schedule screens' controls, for tests that find them as a user would.
inline const QString page = QStringLiteral("schedulesPage");
inline const QString newButton = QStringLiteral("schedulesNewButton");
inline const QString nextLine = QStringLiteral("schedulesNextLine");
// Present only while the list has no schedules.
inline const QString emptyRow = QStringLiteral("schedulesEmptyRow");
// One per schedule; the row names below repeat inside each, so find the row first.
inline const QString row = QStringLiteral("scheduleRow");
inline const QString rowButton = QStringLiteral("scheduleRowButton");
inline const QString rowTitle = QStringLiteral("scheduleRowTitle");
inline const QString rowDays = QStringLiteral("scheduleRowDays");
// Set on the capsule's label, so the text can be read from the widget found.
inline const QString rowRange = QStringLiteral("scheduleRowRange");
inline const QString rowSwitch = QStringLiteral("scheduleRowSwitch");

inline const QString editor = QStringLiteral("scheduleEditor");
inline const QString editorTitle = QStringLiteral("scheduleEditorTitle");
inline const QString groupOption = QStringLiteral("scheduleGroupOption");
inline const QString dayToggle = QStringLiteral("scheduleDayToggle"); // one per day, property "weekday"
inline const QString startPill = QStringLiteral("scheduleStartPill");
inline const QString endPill = QStringLiteral("scheduleEndPill");
// Both pills use these field names: search inside startPill or endPill.
inline const QString pillHour = QStringLiteral("timePillHour");
inline const QString pillMinute = QStringLiteral("timePillMinute");
// Exists only in a pill built for a 12-hour clock.
inline const QString pillHalfOfDay = QStringLiteral("timePillHalfOfDay");
inline const QString lengthLine = QStringLiteral("scheduleLengthLine");
inline const QString nextStartLine = QStringLiteral("scheduleNextStartLine");
inline const QString skipButton = QStringLiteral("scheduleSkipButton");
inline const QString errorLine = QStringLiteral("scheduleErrorLine");
inline const QString deleteButton = QStringLiteral("scheduleDeleteButton");
inline const QString cancelButton = QStringLiteral("scheduleCancelButton");
inline const QString saveButton = QStringLiteral("scheduleSaveButton");

} // namespace tarnwick::SchedulesIds
