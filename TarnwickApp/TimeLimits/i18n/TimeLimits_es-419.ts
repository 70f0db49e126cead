<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>timeLimits.error.invalid</source>
        <translation>Elige un grupo de apps, cuánto tiempo y al menos un día.</translation>
    </message>
    <message>
        <source>timeLimits.error.groupTaken</source>
        <translation>Este grupo de apps ya tiene un límite de tiempo. Cambia ese.</translation>
    </message>
    <message>
        <source>timeLimits.error.notFound</source>
        <translation>Este límite de tiempo se eliminó.</translation>
    </message>
    <message>
        <source>page.timeLimits.title</source>
        <translation>Límites de tiempo</translation>
    </message>
    <message>
        <source>page.timeLimits.subtitle</source>
        <translation>Un tiempo fijo cada día para un grupo de apps</translation>
    </message>
    <message>
        <source>timeLimits.mode.soft</source>
        <translation>Flexible</translation>
    </message>
    <message>
        <source>timeLimits.mode.strict</source>
        <translation>Estricto</translation>
    </message>
    <message>
        <source>timeLimits.amount</source>
        <translation>%1 al día</translation>
    </message>
    <message>
        <source>timeLimits.amount.weekend</source>
        <translation>%1 al día, %2 los fines de semana</translation>
    </message>
    <message>
        <source>timeLimits.pending.delete</source>
        <translation>Se elimina a partir de mañana.</translation>
    </message>
    <message>
        <source>timeLimits.pending.off</source>
        <translation>Se desactiva a partir de mañana.</translation>
    </message>
    <message>
        <source>timeLimits.pending.change</source>
        <translation>A partir de mañana: %1.</translation>
    </message>
    <message>
        <source>timeLimits.banner.title</source>
        <translation>Algo de tiempo, no un bloqueo total</translation>
    </message>
    <message>
        <source>timeLimits.banner.subtitle</source>
        <translation>Un límite de tiempo da a las apps y sitios de un grupo un tiempo fijo cada día. Cuenta mientras están al frente y estás en tu computadora, y los cierra cuando se acaba el tiempo.</translation>
    </message>
    <message>
        <source>timeLimits.new</source>
        <translation>Nuevo límite de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.unreadableBrowsers</source>
        <translation>Tarnwick no puede ver qué sitios están abiertos en %1, así que el tiempo en sitios limitados ahí no se cuenta. Para contarlo, carga ahí la extensión Tarnwick Browser Bridge.</translation>
    </message>
    <message>
        <source>timeLimits.empty.title</source>
        <translation>Todavía no hay límites de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.empty.subtitle</source>
        <translation>Crea uno para darle a un grupo de apps un tiempo fijo cada día.</translation>
    </message>
    <message>
        <source>timeLimits.empty.noGroups</source>
        <translation>Un límite de tiempo cuenta un grupo de apps en modo Bloquear. Primero crea un grupo de apps.</translation>
    </message>
    <message>
        <source>timeLimits.rules</source>
        <translation>Menos tiempo, más días o Estricto se aplican de inmediato. Más tiempo, menos días, Flexible, desactivar un límite o eliminarlo se aplican a partir de mañana, para que un límite no se pueda deshacer justo cuando empieza a contar. Un límite nuevo se puede cambiar libremente durante sus primeros 15 minutos.</translation>
    </message>
    <message>
        <source>timeLimits.row.toggle</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>timeLimits.status.counting</source>
        <translation>Quedan %1 hoy · %2 usados</translation>
    </message>
    <message>
        <source>timeLimits.status.spent.soft</source>
        <translation>Se acabó el tiempo. 5 minutos más cada vez.</translation>
    </message>
    <message>
        <source>timeLimits.status.spent.strict</source>
        <translation>Se acabó el tiempo. Se abre de nuevo mañana.</translation>
    </message>
    <message>
        <source>timeLimits.status.lifted</source>
        <translation>Levantado por hoy con una salida de emergencia</translation>
    </message>
    <message>
        <source>timeLimits.status.notToday</source>
        <translation>Hoy no cuenta</translation>
    </message>
    <message>
        <source>timeLimits.status.off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>timeLimits.pending.keep</source>
        <translation>Dejarlo como está</translation>
    </message>
    <message>
        <source>timeLimits.menuBar.left</source>
        <translation>%1 · quedan %2 hoy</translation>
    </message>
    <message>
        <source>timeLimits.menuBar.spent</source>
        <translation>%1 · Se acabó el tiempo por hoy</translation>
    </message>
    <message>
        <source>timeLimits.edit.title.new</source>
        <translation>Nuevo límite de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.edit.title</source>
        <translation>Editar límite de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.edit.group.title</source>
        <translation>Qué limitar</translation>
    </message>
    <message>
        <source>timeLimits.edit.group.none</source>
        <translation>Todos los grupos de apps en modo Bloquear ya tienen un límite de tiempo.</translation>
    </message>
    <message>
        <source>timeLimits.edit.amount.title</source>
        <translation>Tiempo al día</translation>
    </message>
    <message>
        <source>timeLimits.edit.weekend.toggle</source>
        <translation>Distinto los fines de semana</translation>
    </message>
    <message>
        <source>timeLimits.edit.weekend.title</source>
        <translation>Sábados y domingos</translation>
    </message>
    <message>
        <source>timeLimits.edit.days.title</source>
        <translation>Cuenta los días</translation>
    </message>
    <message>
        <source>timeLimits.edit.mode.title</source>
        <translation>Cuando se acaba el tiempo</translation>
    </message>
    <message>
        <source>timeLimits.mode.soft.description</source>
        <translation>Toma 5 minutos más cada vez, las veces que quieras.</translation>
    </message>
    <message>
        <source>timeLimits.mode.strict.description</source>
        <translation>Cerrado hasta mañana. Solo una salida de emergencia lo supera.</translation>
    </message>
    <message>
        <source>timeLimits.edit.fromTomorrow</source>
        <translation>Menos tiempo, más días o Estricto se aplican ahora. Más tiempo, menos días, Flexible o eliminarlo se aplican a partir de mañana.</translation>
    </message>
    <message>
        <source>timeLimits.emergency.subtitle</source>
        <translation>%1 tiene un límite de tiempo estricto, así que queda cerrado hasta mañana. Una salida de emergencia lo levanta por el resto del día. Tienes %2 al mes en esta computadora, compartidas con las sesiones estrictas.</translation>
    </message>
</context>
</TS>
