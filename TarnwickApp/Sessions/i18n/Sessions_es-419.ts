<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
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
        <translation>Ya puedes volver a usar %1.</translation>
    </message>
    <message>
        <source>page.sessions.title</source>
        <translation>Sesiones</translation>
    </message>
    <message>
        <source>page.sessions.subtitle</source>
        <translation>Concéntrate y mira cómo te fue</translation>
    </message>
    <message>
        <source>sessions.start.title</source>
        <translation>Inicia una sesión</translation>
    </message>
    <message>
        <source>sessions.start.length.title</source>
        <translation>Cuánto tiempo</translation>
    </message>
    <message>
        <source>sessions.start.length.timed</source>
        <translation>Por un tiempo fijo</translation>
    </message>
    <message>
        <source>sessions.start.length.untilUnlocked</source>
        <translation>Hasta que desbloquee</translation>
    </message>
    <message>
        <source>sessions.start.length.untilUnlocked.subtitle</source>
        <translation>Sigue hasta que presiones Desbloquear.</translation>
    </message>
    <message>
        <source>sessions.start.strict.title</source>
        <translation>Modo estricto</translation>
    </message>
    <message>
        <source>sessions.start.strict.subtitle</source>
        <translation>Las apps bloqueadas se cierran y solo una salida de emergencia termina la sesión antes de tiempo.</translation>
    </message>
    <message>
        <source>sessions.start.button.untilUnlocked</source>
        <translation>Bloquear hasta que desbloquee</translation>
    </message>
    <message>
        <source>sessions.start.button.timed</source>
        <translation>Bloquear por %1</translation>
    </message>
    <message>
        <source>sessions.start.noGroups</source>
        <translation>Una sesión bloquea un grupo de apps. Crea uno primero, con las apps y los sitios web que quieres bloquear.</translation>
    </message>
    <message>
        <source>sessions.start.createGroup</source>
        <translation>Crear un grupo de apps</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.block.appsOnly</source>
        <translation>Bloquea %1</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.block</source>
        <translation>Bloquea %1 y %2</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.allow.appsOnly</source>
        <translation>Bloquea todas las apps excepto %1</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.allow</source>
        <translation>Bloquea todo excepto %1 y %2</translation>
    </message>
    <message>
        <source>sessions.banner.title</source>
        <translation>Concéntrate</translation>
    </message>
    <message>
        <source>sessions.banner.subtitle</source>
        <translation>Una sesión bloquea un grupo de apps: sus apps se ocultan y sus sitios web se cierran hasta que se acabe el tiempo o hasta que lo desbloquees.</translation>
    </message>
    <message>
        <source>sessions.recent.empty.subtitle</source>
        <translation>Las sesiones que terminas en esta computadora aparecen aquí.</translation>
    </message>
    <message>
        <source>sessions.recent.row.subtitle</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>sessions.active.kicker</source>
        <translation>Sesión en curso</translation>
    </message>
    <message>
        <source>sessions.active.kicker.strict</source>
        <translation>Sesión estricta</translation>
    </message>
    <message>
        <source>sessions.active.untilUnlocked</source>
        <translation>Bloqueado hasta que lo desbloquees</translation>
    </message>
    <message>
        <source>sessions.active.until</source>
        <translation>Bloqueado hasta las %1</translation>
    </message>
    <message>
        <source>sessions.active.blocking</source>
        <translation>Bloqueando</translation>
    </message>
    <message>
        <source>sessions.active.allowing</source>
        <translation>Solo permite</translation>
    </message>
    <message>
        <source>sessions.active.more</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>sessions.outcome.running</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.title</source>
        <translation>Lo más bloqueado</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.card.title</source>
        <translation>Apps y sitios web</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.today</source>
        <translation>Nada bloqueado hoy todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.week</source>
        <translation>Nada bloqueado esta semana todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.month</source>
        <translation>Nada bloqueado este mes todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.year</source>
        <translation>Nada bloqueado este año todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.subtitle</source>
        <translation>Las apps y los sitios web que bloquean tus sesiones aparecen aquí, según cuánto tiempo estuvieron bloqueados.</translation>
    </message>
    <message>
        <source>menuBar.noSession</source>
        <translation>No hay ninguna sesión en curso</translation>
    </message>
    <message>
        <source>menuBar.open</source>
        <translation>Abrir Tarnwick</translation>
    </message>
    <message>
        <source>menuBar.settings</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>menuBar.quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>sessions.unlock.title</source>
        <translation>¿Desbloquear %1?</translation>
    </message>
    <message>
        <source>sessions.unlock.subtitle</source>
        <translation>Sus apps y sitios web se abren de nuevo.</translation>
    </message>
    <message>
        <source>sessions.endEarly.title</source>
        <translation>¿Terminar %1 antes de tiempo?</translation>
    </message>
    <message>
        <source>sessions.endEarly.subtitle</source>
        <translation>Sus apps y sitios web se abren de nuevo, y la sesión se guarda como terminada antes de tiempo.</translation>
    </message>
    <message>
        <source>sessions.emergency.subtitle</source>
        <translation>%1 es una sesión estricta, así que solo puede terminar antes con una salida de emergencia. Tienes %2 al mes en esta computadora.</translation>
    </message>
    <message>
        <source>sessions.ended.unlocked.title</source>
        <translation>Desbloqueada</translation>
    </message>
    <message>
        <source>sessions.ended.early.title</source>
        <translation>Sesión terminada antes de tiempo</translation>
    </message>
    <message>
        <source>sessions.ended.discarded</source>
        <translation>Duró menos de %1 minutos, así que no se guarda en tu historial.</translation>
    </message>
    <message>
        <source>sessions.ended.summary</source>
        <translation>El bloqueo de %1 duró %2.</translation>
    </message>
</context>
</TS>
