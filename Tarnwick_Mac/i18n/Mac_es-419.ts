<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>appGroups.error.invalid</source>
        <translation>Ponle un nombre al grupo y elige algo que bloquear.</translation>
    </message>
    <message>
        <source>appGroups.error.nameTaken</source>
        <translation>Ya tienes un grupo con este nombre. Elige otro.</translation>
    </message>
    <message>
        <source>sessions.error.alreadyRunning</source>
        <translation>Ya hay una sesión en curso.</translation>
    </message>
    <message>
        <source>sessions.error.invalidGroup</source>
        <translation>Elige un grupo de apps con algo que bloquear.</translation>
    </message>
    <message>
        <source>sessions.error.invalidLength</source>
        <translation>Elige una duración entre 15 minutos y 23 horas.</translation>
    </message>
    <message>
        <source>sessions.error.cantEndYet</source>
        <translation>Esta sesión todavía no se puede terminar.</translation>
    </message>
    <message>
        <source>sessions.error.noEmergencyExitsLeft</source>
        <translation>Ya usaste todas tus salidas de emergencia de este mes.</translation>
    </message>
    <message>
        <source>sessions.complete</source>
        <translation>Sesión completada</translation>
    </message>
    <message>
        <source>notification.sessionComplete.body</source>
        <translation>%1 está disponible de nuevo.</translation>
    </message>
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
</context>
</TS>
