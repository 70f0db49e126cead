/*
 * Holds the object names of the calendar's widgets in one place, so that code that names a widget
 * and code that looks it up share the same string.
 */
#pragma once

#include <QString>

namespace tarnwick::CalendarIds {

inline const QString dayView = QStringLiteral("calendarDayView");
inline const QString weekStrip = QStringLiteral("calendarWeekStrip");
inline const QString weekStripCell = QStringLiteral("calendarWeekStripCell");
inline const QString nowBand = QStringLiteral("calendarNowBand");
// The band replaces this button when its action or label changes, so look it up again after a
// render.
inline const QString nowBandAction = QStringLiteral("calendarNowBandAction");
inline const QString timeline = QStringLiteral("calendarTimeline");
inline const QString timelineCanvas = QStringLiteral("calendarTimelineCanvas");
inline const QString timelineEmpty = QStringLiteral("calendarTimelineEmpty");
inline const QString allDayChip = QStringLiteral("calendarAllDayChip");
inline const QString agenda = QStringLiteral("calendarAgenda");
// All rows of the agenda share this name, so findChild() returns just one of them and
// findChildren() is needed for the full list.
inline const QString agendaRow = QStringLiteral("calendarAgendaRow");
// Names the popup itself, not the sheet that carries it.
inline const QString moveConfirm = QStringLiteral("calendarMoveConfirm");
inline const QString weekView = QStringLiteral("calendarWeekView");
inline const QString weekGrid = QStringLiteral("calendarWeekGrid");
inline const QString weekDayHeader = QStringLiteral("calendarWeekDayHeader");
inline const QString page = QStringLiteral("calendarPage");
inline const QString previous = QStringLiteral("calendarPrevious");
inline const QString today = QStringLiteral("calendarToday");
inline const QString next = QStringLiteral("calendarNext");
inline const QString pageTitle = QStringLiteral("calendarPageTitle");
inline const QString modeSelector = QStringLiteral("calendarModeSelector");
inline const QString calendarsMenu = QStringLiteral("calendarCalendarsMenu");
inline const QString newSchedule = QStringLiteral("calendarNewSchedule");
inline const QString accessLine = QStringLiteral("calendarAccessLine");
inline const QString retryEvents = QStringLiteral("calendarRetryEvents");

} // namespace tarnwick::CalendarIds
