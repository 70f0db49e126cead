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
    <message>
        <source>popup.error.title</source>
        <translation>Algo salió mal</translation>
    </message>
    <message>
        <source>loading.message</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>settings.account.signIn.title</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>page.settings.title</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>lockers.detail.members.admin</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>gallery.shell.deleteGroup.title</source>
        <translation>¿Eliminar este grupo de apps?</translation>
    </message>
    <message>
        <source>gallery.shell.deleteGroup.subtitle</source>
        <translation>Los horarios y límites de tiempo que lo usan dejarán de funcionar. Esto no se puede deshacer.</translation>
    </message>
    <message>
        <source>gallery.shell.long.title</source>
        <translation>Un título lo bastante largo como para ocupar una segunda y hasta una tercera línea de la ventana</translation>
    </message>
    <message>
        <source>gallery.shell.sessions.title</source>
        <translation>Sesiones</translation>
    </message>
    <message>
        <source>gallery.shell.sessions.subtitle</source>
        <translation>Aleja las distracciones y mantén el rumbo</translation>
    </message>
    <message>
        <source>gallery.shell.banner.title</source>
        <translation>¿Listo para una sesión de concentración?</translation>
    </message>
    <message>
        <source>gallery.shell.banner.subtitle</source>
        <translation>Elige un grupo de apps y una duración, y lo demás no te estorbará.</translation>
    </message>
    <message>
        <source>gallery.shell.card.title</source>
        <translation>Ayuda y comentarios</translation>
    </message>
    <message>
        <source>gallery.shell.row.title</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>gallery.shell.row.subtitle</source>
        <translation>Inicia la app al entrar, para que los horarios se cumplan a tiempo.</translation>
    </message>
    <message>
        <source>gallery.shell.row.plain</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>gallery.shell.loading.exits</source>
        <translation>Consultando tus salidas de emergencia...</translation>
    </message>
</context>
</TS>
