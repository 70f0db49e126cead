<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>page.calendar.subtitle</source>
        <translation>Tus horarios y sesiones, hora por hora</translation>
    </message>
    <message>
        <source>calendar.detail.ended</source>
        <translation>terminó %1</translation>
    </message>
    <message>
        <source>calendar.detail.fromSchedule</source>
        <translation>de un horario</translation>
    </message>
    <message>
        <source>calendar.detail.schedule</source>
        <translation>Horario</translation>
    </message>
    <message>
        <source>calendar.detail.started</source>
        <translation>empezó %1</translation>
    </message>
    <message>
        <source>calendar.detail.strict</source>
        <translation>estricta</translation>
    </message>
    <message>
        <source>calendar.detail.waiting</source>
        <translation>empieza cuando termine la sesión en curso</translation>
    </message>
    <message>
        <source>calendar.event.untitled</source>
        <translation>Evento sin título</translation>
    </message>
    <message>
        <source>calendar.menu.edit</source>
        <translation>Editar horario…</translation>
    </message>
    <message>
        <source>calendar.menu.openCalendar</source>
        <translation>Abrir Calendario</translation>
    </message>
    <message>
        <source>calendar.menu.scheduleAtThisTime</source>
        <translation>Nuevo horario a esta hora…</translation>
    </message>
    <message>
        <source>calendar.menu.unskip</source>
        <translation>No omitirlo</translation>
    </message>
    <message>
        <source>calendar.skip.date</source>
        <translation>Omitir %1</translation>
    </message>
    <message>
        <source>calendar.skip.today</source>
        <translation>Omitir hoy</translation>
    </message>
    <message>
        <source>calendar.skip.tomorrow</source>
        <translation>Omitir mañana</translation>
    </message>
    <message>
        <source>calendar.skip.weekday</source>
        <translation>Omitir %1</translation>
    </message>
    <message>
        <source>calendar.status.live</source>
        <translation>Bloqueado ahora</translation>
    </message>
    <message>
        <source>calendar.status.missed</source>
        <translation>Perdido</translation>
    </message>
    <message>
        <source>calendar.status.notStarted</source>
        <translation>Sin empezar</translation>
    </message>
    <message>
        <source>calendar.status.now</source>
        <translation>Ahora</translation>
    </message>
    <message>
        <source>calendar.status.skipped</source>
        <translation>Omitido</translation>
    </message>
    <message>
        <source>calendar.status.upcoming</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>calendar.untilUnlocked</source>
        <translation>hasta que lo desbloquees</translation>
    </message>
    <message>
        <source>calendar.row.events</source>
        <translation>CALENDARIO</translation>
    </message>
    <message>
        <source>calendar.row.schedules</source>
        <translation>HORARIOS</translation>
    </message>
    <message>
        <source>calendar.row.sessions</source>
        <translation>SESIONES</translation>
    </message>
    <message>
        <source>calendar.timeline.title</source>
        <translation>Línea de tiempo</translation>
    </message>
    <message>
        <source>calendar.timeline.title.today</source>
        <translation>Tu día</translation>
    </message>
    <message>
        <source>calendar.timeline.empty</source>
        <translation>Aún no hay nada programado. Arrastra en la fila Horarios para bloquear un grupo de apps a esa hora, o haz clic para una hora.</translation>
    </message>
    <message>
        <source>calendar.timeline.empty.past</source>
        <translation>No se bloqueó nada este día.</translation>
    </message>
    <message>
        <source>calendar.timeline.allDay</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>calendar.timeline.draw.help</source>
        <translation>Arrastra para crear un horario</translation>
    </message>
    <message>
        <source>calendar.timeline.move.help</source>
        <translation>arrastra para moverlo, arrastra el borde derecho para cambiar su duración</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.events</source>
        <translation>Sin eventos</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.events.noneChosen</source>
        <translation>No elegiste calendarios. Elígelos en Calendarios.</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.events.readFailed</source>
        <translation>No se pueden leer los eventos en este momento</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.schedules</source>
        <translation>Arrastra aquí para bloquear un grupo de apps a esta hora</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.schedules.past</source>
        <translation>Sin horarios</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.sessions</source>
        <translation>Aquí aparecen las sesiones que inicias tú</translation>
    </message>
    <message>
        <source>calendar.timeline.events.connect</source>
        <translation>Conecta tus calendarios para ver aquí tus eventos</translation>
    </message>
    <message>
        <source>calendar.timeline.events.denied</source>
        <translation>El acceso al calendario está desactivado. Permítelo en Configuración del sistema</translation>
    </message>
    <message>
        <source>calendar.timeline.now</source>
        <translation>Ahora, %1</translation>
    </message>
    <message>
        <source>calendar.now.kicker.past</source>
        <translation>EN RETROSPECTIVA</translation>
    </message>
    <message>
        <source>calendar.now.kicker.locked</source>
        <translation>BLOQUEADO AHORA</translation>
    </message>
    <message>
        <source>calendar.now.kicker.next</source>
        <translation>A CONTINUACIÓN</translation>
    </message>
    <message>
        <source>calendar.now.kicker.today</source>
        <translation>HOY</translation>
    </message>
    <message>
        <source>calendar.now.kicker.tomorrow</source>
        <translation>MAÑANA</translation>
    </message>
    <message>
        <source>calendar.now.headline.past.none</source>
        <translation>No se bloqueó nada</translation>
    </message>
    <message>
        <source>calendar.now.headline.nothingToday</source>
        <translation>No hay nada más programado hoy</translation>
    </message>
    <message>
        <source>calendar.now.headline.nothing</source>
        <translation>Nada programado</translation>
    </message>
    <message>
        <source>calendar.now.headline.next</source>
        <translation>%1 se bloquea a las %2</translation>
    </message>
    <message>
        <source>calendar.now.detail.past</source>
        <translation>%1 de bloqueo · %2 de horario</translation>
    </message>
    <message>
        <source>calendar.now.detail.until</source>
        <translation>hasta las %1</translation>
    </message>
    <message>
        <source>calendar.now.detail.onSchedule</source>
        <translation>según el horario</translation>
    </message>
    <message>
        <source>calendar.now.detail.empty</source>
        <translation>Arrastra en la línea de tiempo para crear un horario, o toma la próxima hora libre.</translation>
    </message>
    <message>
        <source>calendar.now.detail.next</source>
        <translation>en %1 · hasta las %2</translation>
    </message>
    <message>
        <source>calendar.now.openSessions</source>
        <translation>Abrir sesiones</translation>
    </message>
    <message>
        <source>calendar.now.stat.lockedSoFar</source>
        <translation>bloqueado hasta ahora</translation>
    </message>
    <message>
        <source>calendar.now.stat.locked</source>
        <translation>bloqueado</translation>
    </message>
    <message>
        <source>calendar.now.stat.scheduled</source>
        <translation>programado</translation>
    </message>
    <message>
        <source>calendar.now.stat.session</source>
        <translation>sesión</translation>
    </message>
    <message>
        <source>calendar.now.stat.sessions</source>
        <translation>sesiones</translation>
    </message>
    <message>
        <source>calendar.agenda.title</source>
        <translation>A lo largo del día</translation>
    </message>
    <message>
        <source>calendar.move.title</source>
        <translation>¿Cambiar %1?</translation>
    </message>
    <message>
        <source>calendar.move.title.fallback</source>
        <translation>este horario</translation>
    </message>
    <message>
        <source>calendar.move.confirm</source>
        <translation>Cambiarlo</translation>
    </message>
    <message>
        <source>calendar.week.title</source>
        <translation>Tu semana</translation>
    </message>
    <message>
        <source>calendar.week.hint</source>
        <translation>Arrastra hacia abajo en un día para crear un horario, o haz clic en una hora libre. Haz clic en un horario para cambiarlo.</translation>
    </message>
    <message>
        <source>calendar.week.openDay.help</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>calendar.week.grid.accessible</source>
        <translation>La semana por horas</translation>
    </message>
    <message>
        <source>calendar.calendars.title</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>calendar.calendars.help</source>
        <translation>Mostrar eventos de los calendarios de esta computadora</translation>
    </message>
    <message>
        <source>calendar.calendars.connect</source>
        <translation>Conectar tus calendarios…</translation>
    </message>
    <message>
        <source>calendar.calendars.allow</source>
        <translation>Configurar el acceso a calendarios en Ajustes…</translation>
    </message>
    <message>
        <source>calendar.calendars.showEvents</source>
        <translation>Mostrar eventos del calendario</translation>
    </message>
    <message>
        <source>calendar.mode.day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>calendar.mode.week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>calendar.nav.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>calendar.nav.previousWeek</source>
        <translation>Semana anterior</translation>
    </message>
    <message>
        <source>calendar.nav.previousDay</source>
        <translation>Día anterior</translation>
    </message>
    <message>
        <source>calendar.nav.nextWeek</source>
        <translation>Semana siguiente</translation>
    </message>
    <message>
        <source>calendar.nav.nextDay</source>
        <translation>Día siguiente</translation>
    </message>
    <message>
        <source>calendar.date.yesterday</source>
        <translation>Ayer · %1</translation>
    </message>
    <message>
        <source>calendar.date.today</source>
        <translation>Hoy · %1</translation>
    </message>
    <message>
        <source>calendar.date.tomorrow</source>
        <translation>Mañana · %1</translation>
    </message>
    <message>
        <source>calendar.date.thisWeek</source>
        <translation>Esta semana · %1</translation>
    </message>
    <message>
        <source>calendar.access.notConnected</source>
        <translation>Tus calendarios no están conectados. Conéctalos en el menú Calendario para ver sus eventos aquí.</translation>
    </message>
    <message>
        <source>calendar.access.unreachable</source>
        <translation>No se puede acceder al servicio de calendario, así que no se muestran eventos.</translation>
    </message>
    <message>
        <source>calendar.access.noCalendars</source>
        <translation>Aún no hay calendarios configurados en esta computadora, así que no hay eventos que mostrar.</translation>
    </message>
    <message>
        <source>calendar.access.allHidden</source>
        <translation>Todos los calendarios están ocultos. Elige cuáles mostrar en el menú Calendario.</translation>
    </message>
    <message>
        <source>calendar.access.readFailed</source>
        <translation>No se pueden leer tus calendarios en este momento, así que no se muestran eventos.</translation>
    </message>
    <message>
        <source>calendar.access.calendarsFailed</source>
        <translation>No se pueden leer los eventos de %1 en este momento.</translation>
    </message>
    <message>
        <source>calendar.move.times</source>
        <translation>%1 → %2.</translation>
    </message>
    <message>
        <source>calendar.move.everyDay</source>
        <translation>Cambia todos los días en que se aplica: %1.</translation>
    </message>
    <message>
        <source>calendar.move.startsNow</source>
        <translation>Su hora ya empezó hoy, así que se bloquea ahora hasta las %1.</translation>
    </message>
</context>
</TS>
