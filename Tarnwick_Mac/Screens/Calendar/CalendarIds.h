/*
 * Object names for the calendar's widgets, kept in one place so that the code that sets a name and
 * the code that looks a widget up share one string; CalendarDayView, for instance, puts dayView on
 * itself and moveConfirm on its popup.
 */
#pragma once

#include <QString>

namespace tarnwick::CalendarIds {

// As inline variables these are one object each for the whole program, however many sources
// include the header.
inline const QString dayView = QStringLiteral("calendarDayView");
inline const QString weekStrip = QStringLiteral("calendarWeekStrip");
inline const QString weekStripCell = QStringLiteral("calendarWeekStripCell");
inline const QString nowBand = QStringLiteral("calendarNowBand");
inline const QString nowBandAction = QStringLiteral("calendarNowBandAction");
inline const QString timeline = QStringLiteral("calendarTimeline");
inline const QString timelineCanvas = QStringLiteral("calendarTimelineCanvas");
inline const QString timelineEmpty = QStringLiteral("calendarTimelineEmpty");
inline const QString allDayChip = QStringLiteral("calendarAllDayChip");
inline const QString agenda = QStringLiteral("calendarAgenda");
inline const QString agendaRow = QStringLiteral("calendarAgendaRow");
inline const QString moveConfirm = QStringLiteral("calendarMoveConfirm");

} // namespace tarnwick::CalendarIds
