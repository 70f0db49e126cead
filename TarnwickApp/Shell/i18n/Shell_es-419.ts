<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>popup.error.title</source>
        <translation>Algo salió mal</translation>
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
        <source>gallery.shell.banner.subtitle</source>
        <translation>Elige un grupo de apps y una duración, y lo demás no te estorbará.</translation>
    </message>
    <message>
        <source>notifications.auth.subtitle</source>
        <translation>Entérate de tus sesiones, horarios, la actividad de tus amigos y las novedades de Tarnwick.</translation>
    </message>
    <message>
        <source>notifications.auth.sessions.title</source>
        <translation>Recordatorios de sesión</translation>
    </message>
    <message>
        <source>notifications.auth.sessions.description</source>
        <translation>Recibe avisos cuando haya sesiones pendientes y cuando estén por terminar.</translation>
    </message>
    <message>
        <source>notifications.auth.friends.description</source>
        <translation>Sigue la actividad de tus amigos a través de los lockers.</translation>
    </message>
    <message>
        <source>page.calendar.title</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>page.friends.title</source>
        <translation>Amigos</translation>
    </message>
    <message>
        <source>page.lockers.title</source>
        <translation>Lockers</translation>
    </message>
    <message>
        <source>page.news.title</source>
        <translation>Novedades</translation>
    </message>
    <message>
        <source>page.news.subtitle</source>
        <translation>Lo nuevo en tarnwick</translation>
    </message>
    <message>
        <source>page.tips.title</source>
        <translation>Consejos y trucos</translation>
    </message>
    <message>
        <source>page.tips.subtitle</source>
        <translation>Sácale más provecho a tarnwick</translation>
    </message>
    <message>
        <source>settings.section.general.title</source>
        <translation>General</translation>
    </message>
    <message>
        <source>settings.section.general.blurb</source>
        <translation>Idioma y otros ajustes de toda la app.</translation>
    </message>
    <message>
        <source>settings.section.notifications.title</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>settings.section.notifications.blurb</source>
        <translation>De qué te enteras, en esta computadora y en tus otros dispositivos.</translation>
    </message>
    <message>
        <source>settings.section.appearance.title</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>settings.section.appearance.blurb</source>
        <translation>Claro u oscuro, o igual que tu escritorio.</translation>
    </message>
    <message>
        <source>settings.section.account.title</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>settings.section.account.blurb</source>
        <translation>Inicia sesión, y la cuenta que comparten tus dispositivos.</translation>
    </message>
    <message>
        <source>settings.section.keys.title</source>
        <translation>llaves</translation>
    </message>
    <message>
        <source>settings.section.keys.blurb</source>
        <translation>Las llaves registradas en tu cuenta.</translation>
    </message>
    <message>
        <source>settings.section.privacy.title</source>
        <translation>Privacidad</translation>
    </message>
    <message>
        <source>settings.section.privacy.blurb</source>
        <translation>Lo que Tarnwick comparte desde esta computadora para mejorar.</translation>
    </message>
    <message>
        <source>settings.section.about.title</source>
        <translation>Ayuda e información</translation>
    </message>
    <message>
        <source>settings.section.about.blurb</source>
        <translation>Soporte, lo legal y qué versión estás usando.</translation>
    </message>
    <message>
        <source>sidebar.group.habits</source>
        <translation>Hábitos</translation>
    </message>
    <message>
        <source>sidebar.group.social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>app.menu.settings</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>app.menu.openWindow</source>
        <translation>Abrir Tarnwick</translation>
    </message>
    <message>
        <source>app.menu.quit</source>
        <translation>Salir de Tarnwick</translation>
    </message>
    <message>
        <source>sessions.locked</source>
        <translation>Bloqueo activo: %1</translation>
    </message>
    <message>
        <source>shell.browserBridge.notListening</source>
        <translation>El bloqueo de sitios web no llega a tus navegadores (%1). Mientras una sesión bloquee sitios web, los navegadores se bloquean por completo.</translation>
    </message>
    <message>
        <source>schedules.row.groupMissing</source>
        <translation>Grupo de apps eliminado</translation>
    </message>
    <message>
        <source>sessions.whatToLock</source>
        <translation>Qué bloquear</translation>
    </message>
    <message>
        <source>sessions.recent.title</source>
        <translation>Sesiones recientes</translation>
    </message>
    <message>
        <source>sessions.recent.empty</source>
        <translation>Aún no hay sesiones</translation>
    </message>
    <message>
        <source>sessions.outcome.completed</source>
        <translation>Completada</translation>
    </message>
    <message>
        <source>sessions.outcome.unlocked</source>
        <translation>Desbloqueada</translation>
    </message>
    <message>
        <source>sessions.outcome.endedEarly</source>
        <translation>Terminada antes</translation>
    </message>
    <message>
        <source>sessions.outcome.emergency</source>
        <translation>Salida de emergencia</translation>
    </message>
    <message>
        <source>sessions.count.one</source>
        <translation>1 sesión</translation>
    </message>
    <message>
        <source>sessions.count</source>
        <translation>%1 sesiones</translation>
    </message>
    <message>
        <source>accountService.missing.title</source>
        <translation>Necesita un servidor de cuentas</translation>
    </message>
    <message>
        <source>accountService.missing.subtitle</source>
        <translation>Esta copia de Tarnwick funciona sin uno, así que esto no está disponible aquí. Tus sesiones, grupos y horarios se quedan en esta computadora.</translation>
    </message>
    <message>
        <source>timeLimits.groupMissing</source>
        <translation>Grupo de apps eliminado</translation>
    </message>
    <message>
        <source>sessions.emergency.title</source>
        <translation>¿Usar una salida de emergencia?</translation>
    </message>
    <message>
        <source>sessions.emergency.confirm</source>
        <translation>Usar salida de emergencia</translation>
    </message>
    <message>
        <source>sessions.emergency.remaining</source>
        <translation>%1/%2 disponibles este mes</translation>
    </message>
    <message>
        <source>sessions.emergency.error.title</source>
        <translation>No se pudo usar una salida de emergencia</translation>
    </message>
    <message>
        <source>appGroups.edit.apps.search</source>
        <translation>Buscar apps</translation>
    </message>
    <message>
        <source>closedWindow.notice.title</source>
        <translation>Tarnwick sigue en marcha</translation>
    </message>
    <message>
        <source>closedWindow.notice.body</source>
        <translation>Mantiene tus sesiones, horarios y límites. Vuelve a iniciar Tarnwick para abrir su ventana; Salir en su menú lo cierra.</translation>
    </message>
    <message>
        <source>account.unavailable</source>
        <translation>Solo local</translation>
    </message>
    <message>
        <source>account.unavailable.detail</source>
        <translation>Esta versión no tiene un servicio de cuentas configurado</translation>
    </message>
    <message numerus="yes">
        <source>lockers.memberCount</source>
        <translation>
            <numerusform>%n miembro</numerusform>
            <numerusform>%n miembros</numerusform>
        </translation>
    </message>
    <message>
        <source>notifications.friendActivity</source>
        <translation>Actividad de amigos</translation>
    </message>
</context>
</TS>
