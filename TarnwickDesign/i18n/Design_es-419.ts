<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Design</name>
    <message>
        <source>colourScheme.light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>colourScheme.dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>colourScheme.system</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>loading.message</source>
        <translation>Cargando...</translation>
    </message>
    <message>
        <source>common.button.addFriend</source>
        <translation>Agregar amigo</translation>
    </message>
    <message>
        <source>common.button.allowAccess</source>
        <translation>Permitir acceso</translation>
    </message>
    <message>
        <source>common.button.back</source>
        <translation>Atrás</translation>
    </message>
    <message>
        <source>common.button.cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>common.button.change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>common.button.close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>common.button.confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>common.button.continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>common.button.copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>common.button.delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>common.button.done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>common.button.emergencyExit</source>
        <translation>Salida de emergencia</translation>
    </message>
    <message>
        <source>common.button.enable</source>
        <translation>Activar</translation>
    </message>
    <message>
        <source>common.button.endEarly</source>
        <translation>Terminar antes</translation>
    </message>
    <message>
        <source>common.button.endSession</source>
        <translation>Terminar sesión</translation>
    </message>
    <message>
        <source>common.button.find</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>common.button.finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>common.button.getStarted</source>
        <translation>Comenzar</translation>
    </message>
    <message>
        <source>common.button.gotIt</source>
        <translation>Entendido</translation>
    </message>
    <message>
        <source>common.button.joinLocker</source>
        <translation>Unirse al locker</translation>
    </message>
    <message>
        <source>common.button.keepGoing</source>
        <translation>Seguir adelante</translation>
    </message>
    <message>
        <source>common.button.later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>common.button.newAppGroup</source>
        <translation>Nuevo grupo de apps</translation>
    </message>
    <message>
        <source>common.button.newSchedule</source>
        <translation>Nuevo horario</translation>
    </message>
    <message>
        <source>common.button.next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>common.button.notNow</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>common.button.openSystemSettings</source>
        <translation>Abrir configuración del sistema</translation>
    </message>
    <message>
        <source>common.button.register</source>
        <translation>Registrar</translation>
    </message>
    <message>
        <source>common.button.remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>common.button.retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>common.button.save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>common.button.scan</source>
        <translation>Escanear</translation>
    </message>
    <message>
        <source>common.button.seeAll</source>
        <translation>Ver todo</translation>
    </message>
    <message>
        <source>common.button.sendLink</source>
        <translation>Enviar enlace</translation>
    </message>
    <message>
        <source>common.button.setUpLater</source>
        <translation>Configurar más tarde</translation>
    </message>
    <message>
        <source>common.button.setUpNow</source>
        <translation>Configurar ahora</translation>
    </message>
    <message>
        <source>common.button.signIn</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>common.button.signOut</source>
        <translation>Cerrar sesión</translation>
    </message>
    <message>
        <source>common.button.skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>common.button.startSession</source>
        <translation>Empezar sesión</translation>
    </message>
    <message>
        <source>common.button.tryAgain</source>
        <translation>Intentar de nuevo</translation>
    </message>
    <message>
        <source>common.button.tryAnotherCode</source>
        <translation>Probar otro código</translation>
    </message>
    <message>
        <source>common.button.unlock</source>
        <translation>Desbloquear</translation>
    </message>
    <message>
        <source>appGroupMode.block</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>appGroupMode.allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>appGroupMode.block.description</source>
        <translation>Elige las apps y los sitios web que quieres bloquear</translation>
    </message>
    <message>
        <source>appGroupMode.allow.description</source>
        <translation>Se bloquearán todas las apps y sitios web. Elige qué queda abierto</translation>
    </message>
    <message>
        <source>filter.all</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>sessionTimer.hoursMinutes</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>sessionTimer.daysHoursMinutes</source>
        <translation>%1 d %2 h %3 min</translation>
    </message>
    <message>
        <source>sessionTimer.finished</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>textInput.showText</source>
        <translation>Mostrar texto</translation>
    </message>
    <message>
        <source>textInput.hideText</source>
        <translation>Ocultar texto</translation>
    </message>
    <message>
        <source>loading.accessibleName</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>externalImage.accessibleName</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>gallery.kit.deleteGroup.title</source>
        <translation>¿Eliminar este grupo de apps?</translation>
    </message>
    <message>
        <source>gallery.kit.deleteGroup.subtitle</source>
        <translation>Los horarios y límites de tiempo que lo usan dejarán de funcionar. Esto no se puede deshacer.</translation>
    </message>
    <message>
        <source>gallery.kit.long.title</source>
        <translation>Un título lo bastante largo como para ocupar una segunda y hasta una tercera línea de la ventana</translation>
    </message>
    <message>
        <source>gallery.kit.banner.title</source>
        <translation>¿Listo para una sesión de concentración?</translation>
    </message>
    <message>
        <source>gallery.kit.banner.subtitle</source>
        <translation>Elige un grupo de apps y una duración, y lo demás no te estorbará.</translation>
    </message>
    <message>
        <source>gallery.kit.admin</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>gallery.kit.card.title</source>
        <translation>Ayuda y comentarios</translation>
    </message>
    <message>
        <source>gallery.kit.row.title</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>gallery.kit.row.subtitle</source>
        <translation>Inicia la app al entrar, para que los horarios se cumplan a tiempo.</translation>
    </message>
    <message>
        <source>gallery.kit.row.plain</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>gallery.kit.loading.exits</source>
        <translation>Consultando tus salidas de emergencia...</translation>
    </message>
</context>
</TS>
