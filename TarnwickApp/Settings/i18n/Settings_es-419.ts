<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>settings.notifications.summary</source>
        <translation>Amigos, lockers y correo</translation>
    </message>
    <message>
        <source>settings.list.account.summary.signedIn</source>
        <translation>Sesión iniciada</translation>
    </message>
    <message>
        <source>settings.account.signedOut</source>
        <translation>Sin sesión iniciada</translation>
    </message>
    <message>
        <source>settings.list.account.summary.localOnly</source>
        <translation>Solo esta computadora</translation>
    </message>
    <message>
        <source>settings.list.keys.summary</source>
        <translation>Se configuran en tu teléfono</translation>
    </message>
    <message>
        <source>settings.list.privacy.summary.sharing</source>
        <translation>Compartiendo analíticas de uso</translation>
    </message>
    <message>
        <source>settings.list.privacy.summary.notSharing</source>
        <translation>Sin compartir analíticas de uso</translation>
    </message>
    <message>
        <source>settings.list.about.summary</source>
        <translation>Versión %1</translation>
    </message>
    <message>
        <source>settings.general.startup.card.title</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>settings.general.openAtLogin.title</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>settings.general.openAtLogin.subtitle</source>
        <translation>Abre Tarnwick cuando inicias sesión, para que los horarios y límites sigan funcionando.</translation>
    </message>
    <message>
        <source>settings.general.openAtLogin.unknown</source>
        <translation>No se pudo leer la configuración de inicio de tu escritorio.</translation>
    </message>
    <message>
        <source>settings.general.language.option.en</source>
        <translation>English</translation>
    </message>
    <message>
        <source>settings.general.language.option.es-419</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>settings.general.language.card.title</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>settings.general.language.row.title</source>
        <translation>Idioma de la app</translation>
    </message>
    <message>
        <source>settings.general.calendar.access.title</source>
        <translation>Acceso a calendarios</translation>
    </message>
    <message>
        <source>settings.general.calendar.access.notAsked</source>
        <translation>Sin conectar. Conéctalos para ver tus eventos junto a tus horarios.</translation>
    </message>
    <message>
        <source>settings.general.calendar.access.denied</source>
        <translation>No se puede acceder a tus calendarios. Configura tus cuentas de calendario en los ajustes de tu escritorio.</translation>
    </message>
    <message>
        <source>settings.general.calendar.access.granted</source>
        <translation>Tarnwick puede leer tus calendarios. Los ajustes de tu escritorio deciden qué cuentas ve.</translation>
    </message>
    <message>
        <source>settings.general.calendar.connect</source>
        <translation>Conectar</translation>
    </message>
    <message>
        <source>settings.general.calendar.showEvents.title</source>
        <translation>Mostrar eventos en la página Calendario</translation>
    </message>
    <message>
        <source>settings.general.calendar.showEvents.subtitle</source>
        <translation>Apágalo para ocultarlos sin quitar el acceso.</translation>
    </message>
    <message>
        <source>settings.general.calendar.account.other</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>settings.general.language.row.subtitle</source>
        <translation>Los menús, las páginas y las notificaciones lo usan al instante.</translation>
    </message>
    <message>
        <source>settings.general.language.en</source>
        <translation>Inglés</translation>
    </message>
    <message>
        <source>settings.general.language.es-419</source>
        <translation>Español (Latinoamérica)</translation>
    </message>
    <message>
        <source>settings.appearance.theme.title</source>
        <translation>Tema</translation>
    </message>
    <message>
        <source>settings.appearance.theme.subtitle</source>
        <translation>Sistema sigue el modo claro u oscuro de tu escritorio.</translation>
    </message>
    <message>
        <source>settings.account.signIn.row.subtitle</source>
        <translation>Correo o Iniciar sesión con Apple. Mantiene juntos tus sesiones, amigos y dispositivos en todos tus dispositivos.</translation>
    </message>
    <message>
        <source>settings.account.username.title</source>
        <translation>Nombre de usuario</translation>
    </message>
    <message>
        <source>settings.account.username.row.subtitle</source>
        <translation>Así te ven tus amigos.</translation>
    </message>
    <message>
        <source>settings.account.picture.card.title</source>
        <translation>Foto de perfil</translation>
    </message>
    <message>
        <source>settings.account.picture.row.title</source>
        <translation>Tu foto</translation>
    </message>
    <message>
        <source>settings.account.picture.row.subtitle</source>
        <translation>La ven tus amigos y tus lockers.</translation>
    </message>
    <message>
        <source>settings.account.methods.card.title</source>
        <translation>Métodos de inicio de sesión</translation>
    </message>
    <message>
        <source>settings.account.methods.email.title</source>
        <translation>Correo y contraseña</translation>
    </message>
    <message>
        <source>settings.account.methods.apple.title</source>
        <translation>Apple</translation>
    </message>
    <message>
        <source>settings.account.methods.status.connected</source>
        <translation>Conectado</translation>
    </message>
    <message>
        <source>settings.account.methods.status.notConnected</source>
        <translation>No conectado</translation>
    </message>
    <message>
        <source>settings.account.editUsername.title</source>
        <translation>Cambiar nombre de usuario</translation>
    </message>
    <message>
        <source>settings.account.editUsername.loading</source>
        <translation>Actualizando nombre de usuario…</translation>
    </message>
    <message>
        <source>settings.account.editUsername.error.length</source>
        <translation>El nombre de usuario debe tener entre %1 y %2 caracteres</translation>
    </message>
    <message>
        <source>settings.account.editUsername.error.taken</source>
        <translation>Ese nombre de usuario ya está en uso</translation>
    </message>
    <message>
        <source>settings.account.editPicture.title</source>
        <translation>Cambiar foto de perfil</translation>
    </message>
    <message>
        <source>settings.account.editPicture.loading</source>
        <translation>Actualizando foto de perfil…</translation>
    </message>
    <message>
        <source>settings.account.signOutConfirmation.title</source>
        <translation>¿Seguro que quieres cerrar sesión?</translation>
    </message>
    <message>
        <source>settings.keys.card.title</source>
        <translation>Tus llaves</translation>
    </message>
    <message>
        <source>settings.keys.footnote</source>
        <translation>Registra y configura llaves escaneándolas con Tarnwick en tu teléfono. Todavía no funcionan en esta computadora.</translation>
    </message>
    <message>
        <source>settings.keys.signedOut.row.title</source>
        <translation>Inicia sesión para ver las llaves registradas en tu cuenta.</translation>
    </message>
    <message>
        <source>settings.keys.loadFailed</source>
        <translation>No se pudieron cargar tus llaves.</translation>
    </message>
    <message>
        <source>settings.keys.empty.row.title</source>
        <translation>Todavía no hay llaves</translation>
    </message>
    <message>
        <source>settings.keys.empty.row.subtitle</source>
        <translation>Las llaves que registres en tu teléfono aparecen aquí.</translation>
    </message>
    <message>
        <source>settings.keys.loading</source>
        <translation>Cargando tus llaves</translation>
    </message>
    <message>
        <source>settings.privacy.analytics.card.title</source>
        <translation>Analíticas de uso</translation>
    </message>
    <message>
        <source>settings.privacy.analytics.row.title</source>
        <translation>Compartir analíticas de uso</translation>
    </message>
    <message>
        <source>settings.privacy.analytics.row.subtitle</source>
        <translation>Comparte cómo usas Tarnwick para ayudarnos a mejorarlo. No se vincula a tu cuenta ni afecta las sesiones que compartes con amigos y lockers. Nunca se usa para seguirte en otras apps.</translation>
    </message>
    <message>
        <source>settings.about.help.card.title</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>settings.about.help.support.title</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>settings.about.help.support.subtitle</source>
        <translation>Preguntas, problemas o comentarios.</translation>
    </message>
    <message>
        <source>settings.about.legal.card.title</source>
        <translation>Legal</translation>
    </message>
    <message>
        <source>settings.about.legal.privacy.title</source>
        <translation>Política de privacidad</translation>
    </message>
    <message>
        <source>settings.about.legal.terms.title</source>
        <translation>Términos del servicio</translation>
    </message>
    <message>
        <source>settings.about.version.card.title</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>settings.about.version.row.title</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>settings.about.link.button</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>settings.notifications.device.card.title</source>
        <translation>Esta computadora</translation>
    </message>
    <message>
        <source>settings.general.notifications.status.allowed</source>
        <translation>Permitidas</translation>
    </message>
    <message>
        <source>settings.general.notifications.status.denied</source>
        <translation>Desactivadas para este programa.</translation>
    </message>
    <message>
        <source>settings.general.notifications.status.notDetermined</source>
        <translation>Aún sin configurar.</translation>
    </message>
    <message>
        <source>settings.notifications.desktop.where</source>
        <translation>Cómo se ven y suenan lo deciden los ajustes de tu escritorio.</translation>
    </message>
    <message>
        <source>settings.general.notifications.allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>settings.notifications.sessionComplete.title</source>
        <translation>Sesión completada</translation>
    </message>
    <message>
        <source>settings.notifications.sessionComplete.subtitle</source>
        <translation>Cuando termina una sesión con tiempo.</translation>
    </message>
    <message>
        <source>settings.notifications.signedOut.row.title</source>
        <translation>Inicia sesión para elegir qué notificaciones de amigos, lockers y correo recibes.</translation>
    </message>
    <message>
        <source>settings.notifications.loadFailed</source>
        <translation>No se pudieron cargar tus ajustes de notificaciones.</translation>
    </message>
    <message>
        <source>settings.notifications.account.footnoteMac</source>
        <translation>Las solicitudes y el correo pertenecen a tu cuenta, así que se aplican en todos tus dispositivos. La actividad se ajusta por separado aquí y en tu teléfono.</translation>
    </message>
    <message>
        <source>settings.notifications.friendRequests.title</source>
        <translation>Solicitudes de amistad</translation>
    </message>
    <message>
        <source>settings.notifications.friendRequests.subtitle</source>
        <translation>Solicitudes nuevas y cuando aceptan las tuyas.</translation>
    </message>
    <message>
        <source>settings.notifications.friendActivity.subtitle</source>
        <translation>Cuando tus amigos empiezan y terminan sesiones.</translation>
    </message>
    <message>
        <source>settings.notifications.lockerRequests.title</source>
        <translation>Solicitudes y nuevos miembros</translation>
    </message>
    <message>
        <source>settings.notifications.lockerRequests.subtitle</source>
        <translation>Solicitudes para unirse, respuestas a las tuyas y quién se unió.</translation>
    </message>
    <message>
        <source>settings.notifications.lockerActivity.title</source>
        <translation>Actividad del locker</translation>
    </message>
    <message>
        <source>settings.notifications.lockerActivity.subtitle</source>
        <translation>Cuando los miembros empiezan y terminan sesiones.</translation>
    </message>
    <message>
        <source>settings.notifications.marketing.card.title</source>
        <translation>Preferencias de marketing</translation>
    </message>
    <message>
        <source>settings.notifications.marketing.loadFailed</source>
        <translation>No se pudieron cargar tus ajustes de correo.</translation>
    </message>
    <message>
        <source>settings.notifications.marketing.emails.title</source>
        <translation>Correos</translation>
    </message>
    <message>
        <source>settings.notifications.marketing.emails.subtitle</source>
        <translation>Consejos, funciones nuevas y ofertas de tarnwick.</translation>
    </message>
</context>
</TS>
