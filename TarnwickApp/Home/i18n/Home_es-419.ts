<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>home.greeting.morning</source>
        <translation>Buenos días</translation>
    </message>
    <message>
        <source>home.greeting.afternoon</source>
        <translation>Buenas tardes</translation>
    </message>
    <message>
        <source>home.greeting.evening</source>
        <translation>Buenas noches</translation>
    </message>
    <message>
        <source>home.greeting.morning.name</source>
        <translation>Buenos días, %1</translation>
    </message>
    <message>
        <source>home.greeting.afternoon.name</source>
        <translation>Buenas tardes, %1</translation>
    </message>
    <message>
        <source>home.greeting.evening.name</source>
        <translation>Buenas noches, %1</translation>
    </message>
    <message>
        <source>home.greeting.subtitle</source>
        <translation>¡Sigue así!</translation>
    </message>
    <message>
        <source>home.signIn.card.title</source>
        <translation>Estás navegando como invitado</translation>
    </message>
    <message>
        <source>home.signIn.subtitle</source>
        <translation>Ve a tus amigos y tus lockers, y mantén todo sincronizado en tus otros dispositivos.</translation>
    </message>
    <message>
        <source>home.signIn.title</source>
        <translation>Inicia sesión o regístrate</translation>
    </message>
    <message>
        <source>home.today.title</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>home.today.total</source>
        <translation>%1 de concentración</translation>
    </message>
    <message>
        <source>home.today.card.title</source>
        <translation>Sesiones de hoy</translation>
    </message>
    <message>
        <source>home.today.empty</source>
        <translation>Todavía no hay sesiones hoy.</translation>
    </message>
    <message>
        <source>home.friends.title</source>
        <translation>Tus amigos</translation>
    </message>
    <message>
        <source>home.lockers.title</source>
        <translation>Tus lockers</translation>
    </message>
    <message>
        <source>home.friends.empty</source>
        <translation>Todavía no tienes amigos. Agrega a alguien con su código de amigo o envíale tu enlace de invitación.</translation>
    </message>
    <message>
        <source>home.lockers.empty</source>
        <translation>Todavía no estás en ningún locker. Únete a uno con un enlace de invitación o crea el tuyo.</translation>
    </message>
    <message numerus="yes">
        <source>home.friends.requests.label</source>
        <translation>
            <numerusform>%n solicitud de amistad</numerusform>
            <numerusform>%n solicitudes de amistad</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>home.lockers.requests.label</source>
        <translation>
            <numerusform>%n solicitud para unirse a tus lockers</numerusform>
            <numerusform>%n solicitudes para unirse a tus lockers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>home.lockers.inSession</source>
        <translation>
            <numerusform>%n en una sesión ahora</numerusform>
            <numerusform>%n en una sesión ahora</numerusform>
        </translation>
    </message>
    <message>
        <source>notifications.auth.title</source>
        <translation>Activar notificaciones</translation>
    </message>
    <message>
        <source>notifications.auth.enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>notifications.auth.noServer</source>
        <translation>Las notificaciones están activadas, pero no hay ningún servicio de notificaciones en este escritorio, así que no se mostrarán hasta que lo haya.</translation>
    </message>
    <message>
        <source>home.nextSchedule.title</source>
        <translation>Próxima sesión programada</translation>
    </message>
    <message>
        <source>home.desktopWatch.title</source>
        <translation>Las ventanas nativas de Wayland no se vigilan en este escritorio</translation>
    </message>
    <message>
        <source>home.desktopWatch.subtitle</source>
        <translation>Las sesiones solo bloquean y ven las apps que se ejecutan con XWayland hasta que actives la extensión de Tarnwick para GNOME Shell.</translation>
    </message>
    <message>
        <source>home.desktopWatch.howTo</source>
        <translation>Cómo activarla</translation>
    </message>
    <message>
        <source>home.desktopWatch.missing</source>
        <translation>Instala la extensión (scripts/run la instala por ti) y luego cierra sesión y vuelve a entrar: GNOME Shell encuentra las extensiones nuevas al iniciar sesión. Después, Tarnwick te pedirá activarla.</translation>
    </message>
    <message>
        <source>home.desktopWatch.disabled</source>
        <translation>La extensión está instalada pero desactivada. Actívala para que Tarnwick pueda ver, ocultar y cerrar las ventanas nativas de Wayland; puedes desactivarla de nuevo en la app Extensiones de GNOME.</translation>
    </message>
    <message>
        <source>home.desktopWatch.turnOn</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>home.desktopWatch.asked</source>
        <translation>Se pidió a GNOME Shell que active la extensión. Si este aviso sigue aquí, cierra sesión y vuelve a entrar.</translation>
    </message>
    <message>
        <source>home.offline.title</source>
        <translation>Estás sin conexión</translation>
    </message>
    <message>
        <source>home.offline.subtitle.noArticles</source>
        <translation>Vuelve a conectarte para ver a tus amigos y tus lockers.</translation>
    </message>
    <message>
        <source>page.home.title</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>page.home.subtitle</source>
        <translation>Lo que pasa hoy</translation>
    </message>
</context>
</TS>
