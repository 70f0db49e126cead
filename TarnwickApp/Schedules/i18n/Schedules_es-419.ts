<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>schedules.error.invalid</source>
        <translation>Elige al menos un día y una duración entre 15 minutos y 23 horas.</translation>
    </message>
    <message>
        <source>schedules.error.groupMissing</source>
        <translation>Elige un grupo de apps para el horario.</translation>
    </message>
    <message>
        <source>schedules.error.tooManyForGroup</source>
        <translation>Un grupo de apps puede tener %1 horarios como máximo.</translation>
    </message>
    <message>
        <source>schedules.error.tooManyActive</source>
        <translation>Puedes tener %1 horarios activos a la vez. Desactiva uno primero.</translation>
    </message>
    <message>
        <source>schedules.error.overlaps</source>
        <translation>Se superpone con otro horario activo. Cambia sus días u horas.</translation>
    </message>
    <message>
        <source>page.schedules.title</source>
        <translation>Horarios</translation>
    </message>
    <message>
        <source>page.schedules.subtitle</source>
        <translation>Sesiones que empiezan solas</translation>
    </message>
    <message>
        <source>schedules.times.nextDay</source>
        <translation>%1 (día siguiente)</translation>
    </message>
    <message>
        <source>schedules.days.everyDay</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>schedules.days.weekdays</source>
        <translation>Entre semana</translation>
    </message>
    <message>
        <source>schedules.days.weekends</source>
        <translation>Fines de semana</translation>
    </message>
    <message>
        <source>schedules.start.today</source>
        <translation>hoy a las %1</translation>
    </message>
    <message>
        <source>schedules.start.tomorrow</source>
        <translation>mañana a las %1</translation>
    </message>
    <message>
        <source>schedules.start.weekday</source>
        <translation>el %1 a las %2</translation>
    </message>
    <message>
        <source>schedules.banner.title</source>
        <translation>Bloquea con un horario</translation>
    </message>
    <message>
        <source>schedules.banner.subtitle</source>
        <translation>Un horario inicia una sesión para un grupo de apps los días y a las horas que elijas, aunque Tarnwick esté cerrado. Si tu computadora estaba en reposo, empieza al despertar, por el tiempo que quede.</translation>
    </message>
    <message>
        <source>schedules.next</source>
        <translation>Próximo: %1, %2</translation>
    </message>
    <message>
        <source>schedules.next.none</source>
        <translation>No hay horarios activos.</translation>
    </message>
    <message>
        <source>schedules.empty.title</source>
        <translation>Todavía no hay horarios</translation>
    </message>
    <message>
        <source>schedules.empty.subtitle</source>
        <translation>Crea uno para bloquear un grupo de apps a la misma hora los días que elijas.</translation>
    </message>
    <message>
        <source>schedules.empty.noGroups</source>
        <translation>Un horario bloquea un grupo de apps. Primero crea un grupo de apps.</translation>
    </message>
    <message>
        <source>schedules.row.toggle</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>schedules.edit.title.new</source>
        <translation>Nuevo horario</translation>
    </message>
    <message>
        <source>schedules.edit.title</source>
        <translation>Editar horario</translation>
    </message>
    <message>
        <source>schedules.edit.days.title</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>schedules.edit.times.from</source>
        <translation>De</translation>
    </message>
    <message>
        <source>schedules.edit.times.start</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>schedules.edit.times.to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>schedules.edit.times.end</source>
        <translation>Hora de fin</translation>
    </message>
    <message>
        <source>schedules.edit.length</source>
        <translation>Bloquea durante %1.</translation>
    </message>
    <message>
        <source>schedules.edit.length.nextDay</source>
        <translation>Bloquea durante %1 y termina al día siguiente.</translation>
    </message>
    <message>
        <source>schedules.edit.length.tooShort</source>
        <translation>Un horario dura al menos 15 minutos.</translation>
    </message>
    <message>
        <source>schedules.edit.length.tooLong</source>
        <translation>%1 es demasiado. Un horario puede durar hasta 23 horas.</translation>
    </message>
    <message>
        <source>schedules.edit.next</source>
        <translation>Próximo: %1.</translation>
    </message>
    <message>
        <source>schedules.edit.next.skipped</source>
        <translation>Se omite %1. Sigue después.</translation>
    </message>
    <message>
        <source>schedules.edit.next.skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>schedules.edit.next.unskip</source>
        <translation>No omitir</translation>
    </message>
</context>
</TS>
