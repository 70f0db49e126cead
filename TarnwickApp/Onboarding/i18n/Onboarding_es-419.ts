<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>onboarding.mac.account.label</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.label</source>
        <translation>Cómo funciona</translation>
    </message>
    <message>
        <source>onboarding.mac.distractions.label</source>
        <translation>Distracciones</translation>
    </message>
    <message>
        <source>onboarding.mac.exceptions.label</source>
        <translation>Excepciones</translation>
    </message>
    <message>
        <source>onboarding.mac.notifications.label</source>
        <translation>Notificaciones</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.label</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>onboarding.mac.progress.accessibility</source>
        <translation>Paso %1 de %2: %3</translation>
    </message>
    <message>
        <source>onboarding.mac.welcome.eyebrow</source>
        <translation>TE DAMOS LA BIENVENIDA A TARNWICK</translation>
    </message>
    <message>
        <source>onboarding.mac.done.eyebrow</source>
        <translation>TODO LISTO</translation>
    </message>
    <message>
        <source>onboarding.mac.step.eyebrow</source>
        <translation>PASO %1 · %2</translation>
    </message>
    <message>
        <source>onboarding.mac.welcome.title</source>
        <translation>Haz espacio para lo que importa</translation>
    </message>
    <message>
        <source>onboarding.mac.account.title</source>
        <translation>Trae tu cuenta contigo</translation>
    </message>
    <message>
        <source>onboarding.mac.account.signedIn.title</source>
        <translation>Ya iniciaste sesión</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.title</source>
        <translation>Bloquea lo que te distrae</translation>
    </message>
    <message>
        <source>onboarding.mac.distractions.title</source>
        <translation>¿Qué te distrae?</translation>
    </message>
    <message>
        <source>onboarding.mac.exceptions.title</source>
        <translation>¿Qué debe quedar siempre abierto?</translation>
    </message>
    <message>
        <source>onboarding.mac.notifications.title</source>
        <translation>Entérate cuando empiezan y terminan las sesiones</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.title</source>
        <translation>Ten Tarnwick siempre listo</translation>
    </message>
    <message>
        <source>onboarding.mac.done.title</source>
        <translation>Estás listo para concentrarte</translation>
    </message>
    <message>
        <source>onboarding.mac.welcome.body</source>
        <translation>Bloquea las apps y los sitios web que te distraen en esta computadora y crea mejores hábitos, una sesión a la vez.</translation>
    </message>
    <message>
        <source>onboarding.mac.done.body</source>
        <translation>Inicia una sesión desde la ventana o la bandeja cuando quieras concentrarte.</translation>
    </message>
    <message>
        <source>onboarding.mac.distractions.body</source>
        <translation>Elige las apps y los sitios web que quieres quitar de en medio. Van a tu grupo Distracciones, que puedes cambiar cuando quieras en Grupos de apps.</translation>
    </message>
    <message>
        <source>onboarding.mac.exceptions.body</source>
        <translation>Estos quedan abiertos en todas las sesiones, incluso en las estrictas. Útil para música, notas o llamadas. Tarnwick nunca bloquea lo que tu escritorio necesita, como su gestor de archivos y su configuración.</translation>
    </message>
    <message>
        <source>onboarding.mac.account.noAccount</source>
        <translation>¿Eres nuevo en Tarnwick? Puedes crear una cuenta desde Iniciar sesión.</translation>
    </message>
    <message>
        <source>onboarding.mac.distractions.note</source>
        <translation>Si lo omites, Distracciones quedará vacío hasta que lo llenes en Grupos de apps.</translation>
    </message>
    <message>
        <source>onboarding.mac.picker.count</source>
        <translation>%1 elegidos</translation>
    </message>
    <message>
        <source>onboarding.mac.notifications.note</source>
        <translation>Puedes cambiarlo cuando quieras en Configuración.</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.note</source>
        <translation>Puedes cambiarlo cuando quieras en Configuración › General.</translation>
    </message>
    <message>
        <source>onboarding.mac.welcome.letsGo</source>
        <translation>Empecemos</translation>
    </message>
    <message>
        <source>onboarding.mac.welcome.haveAccount</source>
        <translation>Ya tengo una cuenta</translation>
    </message>
    <message>
        <source>onboarding.mac.done.startSession</source>
        <translation>Iniciar mi primera sesión</translation>
    </message>
    <message>
        <source>onboarding.mac.done.goHome</source>
        <translation>Ir a Inicio</translation>
    </message>
    <message>
        <source>onboarding.mac.account.withoutAccount</source>
        <translation>Continuar sin cuenta</translation>
    </message>
    <message>
        <source>onboarding.mac.notifications.enable</source>
        <translation>Activar notificaciones</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.enable</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>onboarding.mac.account.body</source>
        <translation>Inicia sesión con tu cuenta de Tarnwick para traer a tus amigos, tus lockers y tu progreso a esta computadora. También puedes usar Tarnwick aquí sin una.</translation>
    </message>
    <message>
        <source>onboarding.mac.account.signedIn.body</source>
        <translation>Sesión iniciada como %1. Todo lo que hagas en esta computadora es parte de tu cuenta.</translation>
    </message>
    <message>
        <source>onboarding.mac.account.friends.title</source>
        <translation>Amigos y lockers</translation>
    </message>
    <message>
        <source>onboarding.mac.account.friends.body</source>
        <translation>Mira cuándo tus amigos están en una sesión y únete a tus lockers.</translation>
    </message>
    <message>
        <source>onboarding.mac.account.history.title</source>
        <translation>Un solo historial</translation>
    </message>
    <message>
        <source>onboarding.mac.account.history.body</source>
        <translation>Las sesiones en esta computadora cuentan para tus desafíos y tu racha.</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.body</source>
        <translation>Inicia una sesión y elige un grupo de apps. Hasta que termine, Tarnwick mantiene cerradas las apps y los sitios web de ese grupo.</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.apps.title</source>
        <translation>Las apps no estorban</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.apps.body</source>
        <translation>Las apps bloqueadas se ocultan en cuanto se abren. En una sesión estricta se cierran.</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.sites.title</source>
        <translation>Los sitios web se cierran en tu navegador</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.sites.body</source>
        <translation>Agrega la extensión de navegador de Tarnwick para que pueda cerrar las pestañas bloqueadas. Sin ella, todo el navegador queda bloqueado durante las sesiones.</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.exit.title</source>
        <translation>Una salida cuando la necesitas</translation>
    </message>
    <message>
        <source>onboarding.mac.howItWorks.exit.body</source>
        <translation>Las salidas de emergencia terminan antes una sesión estricta cuando algo no puede esperar.</translation>
    </message>
    <message>
        <source>onboarding.mac.notifications.on</source>
        <translation>Las notificaciones de Tarnwick están activadas.</translation>
    </message>
    <message>
        <source>onboarding.mac.notifications.off</source>
        <translation>Las notificaciones de Tarnwick están desactivadas. Puedes activarlas aquí o en Configuración.</translation>
    </message>
    <message>
        <source>onboarding.mac.notifications.noServer</source>
        <translation>Las notificaciones están activadas, pero no hay ningún servicio de notificaciones en este escritorio, así que no se mostrarán hasta que lo haya.</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.body</source>
        <translation>Tarnwick vive en tu bandeja, incluso cuando esta ventana está cerrada. Deja que se abra al iniciar sesión para que siempre esté ahí.</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.menuBar.title</source>
        <translation>A un clic</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.menuBar.body</source>
        <translation>Inicia una sesión o mira cuánto falta desde la bandeja.</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.limits.title</source>
        <translation>Los límites de tiempo siguen contando</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.limits.body</source>
        <translation>Tarnwick cuenta tu tiempo en las apps con límite mientras está abierto.</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.on</source>
        <translation>Tarnwick se abre al iniciar sesión.</translation>
    </message>
    <message>
        <source>onboarding.mac.openAtLogin.unknown</source>
        <translation>Tarnwick no puede saber si este escritorio lo abre al iniciar sesión.</translation>
    </message>
    <message>
        <source>onboarding.mac.picker.apps</source>
        <translation>Apps en esta computadora</translation>
    </message>
    <message>
        <source>onboarding.mac.picker.otherApp</source>
        <translation>Otra app…</translation>
    </message>
    <message>
        <source>onboarding.mac.picker.websites</source>
        <translation>Sitios web</translation>
    </message>
    <message>
        <source>onboarding.mac.picker.websitePlaceholder</source>
        <translation>Agrega un sitio web, como example.com</translation>
    </message>
    <message>
        <source>onboarding.mac.picker.add</source>
        <translation>Agregar</translation>
    </message>
    <message>
        <source>onboarding.mac.picker.websiteError</source>
        <translation>Eso no parece un sitio web. Prueba con algo como example.com.</translation>
    </message>
</context>
</TS>
