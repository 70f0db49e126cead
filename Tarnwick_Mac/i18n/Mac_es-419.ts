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
        <source>page.home.title</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>page.home.subtitle</source>
        <translation>Lo que pasa hoy</translation>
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
        <source>page.calendar.title</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>page.calendar.subtitle</source>
        <translation>Tus horarios y sesiones, hora por hora</translation>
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
        <source>page.timeLimits.title</source>
        <translation>Límites de tiempo</translation>
    </message>
    <message>
        <source>page.timeLimits.subtitle</source>
        <translation>Un tiempo fijo cada día para un grupo de apps</translation>
    </message>
    <message>
        <source>page.appGroups.title</source>
        <translation>Grupos de apps</translation>
    </message>
    <message>
        <source>page.appGroups.subtitle</source>
        <translation>Lo que bloquea una sesión</translation>
    </message>
    <message>
        <source>page.garden.title</source>
        <translation>Arbusto de bayas</translation>
    </message>
    <message>
        <source>page.garden.subtitle</source>
        <translation>Recoge lo que está maduro y míralo crecer</translation>
    </message>
    <message>
        <source>page.friends.title</source>
        <translation>Amigos</translation>
    </message>
    <message>
        <source>page.friends.subtitle</source>
        <translation>Tus amigos y sus sesiones</translation>
    </message>
    <message>
        <source>page.lockers.title</source>
        <translation>Lockers</translation>
    </message>
    <message>
        <source>page.lockers.subtitle</source>
        <translation>Grupos con los que te concentras</translation>
    </message>
    <message>
        <source>page.articles.title</source>
        <translation>Artículos</translation>
    </message>
    <message>
        <source>page.articles.subtitle</source>
        <translation>Lecturas sobre concentración y hábitos</translation>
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
        <source>page.packs.title</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>page.packs.subtitle</source>
        <translation>Abre tus paquetes de Pobbi</translation>
    </message>
    <message>
        <source>page.settings.title</source>
        <translation>Configuración</translation>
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
        <translation>De qué te enteras, en esta Mac y en tu iPhone.</translation>
    </message>
    <message>
        <source>settings.section.appearance.title</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>settings.section.appearance.blurb</source>
        <translation>Claro u oscuro, o igual que tu Mac.</translation>
    </message>
    <message>
        <source>settings.section.account.title</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>settings.section.account.blurb</source>
        <translation>Inicia sesión, y la cuenta que comparten tu iPhone y tu Mac.</translation>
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
        <translation>Lo que tarnwick comparte desde esta Mac para mejorar.</translation>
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
</context>
</TS>
