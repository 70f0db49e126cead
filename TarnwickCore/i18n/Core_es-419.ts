<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Core</name>
    <message>
        <source>appError.recovery.tryAgain</source>
        <translation>Por favor, inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.default.title</source>
        <translation>Algo salió mal</translation>
    </message>
    <message>
        <source>appError.unexpected.message</source>
        <translation>Por favor, inténtalo de nuevo. Si sigue pasando, reinicia la app.</translation>
    </message>
    <message>
        <source>appError.appDecoding.title</source>
        <translation>No se pudieron cargar los datos</translation>
    </message>
    <message>
        <source>appError.appDecoding.message</source>
        <translation>Parte de los datos que recibió Tarnwick no se pudo leer.</translation>
    </message>
    <message>
        <source>appError.network.requestFailed.title</source>
        <translation>No se pudo conectar</translation>
    </message>
    <message>
        <source>appError.network.requestFailed.message</source>
        <translation>Tarnwick no pudo comunicarse con el servidor.</translation>
    </message>
    <message>
        <source>appError.network.offline.title</source>
        <translation>Estás sin conexión</translation>
    </message>
    <message>
        <source>appError.network.offline.message</source>
        <translation>Tarnwick necesita conexión a internet para esto.</translation>
    </message>
    <message>
        <source>appError.network.offline.recovery</source>
        <translation>Revisa tu conexión e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.network.timedOut.title</source>
        <translation>Esto está tardando demasiado</translation>
    </message>
    <message>
        <source>appError.network.timedOut.message</source>
        <translation>Se agotó el tiempo de conexión.</translation>
    </message>
    <message>
        <source>appError.network.slow.recovery</source>
        <translation>Vuelve a intentarlo en un momento.</translation>
    </message>
    <message>
        <source>appError.persistence.saveFailed.title</source>
        <translation>No se pudo guardar</translation>
    </message>
    <message>
        <source>appError.persistence.saveFailed.message</source>
        <translation>No se pudieron guardar tus cambios.</translation>
    </message>
    <message>
        <source>appError.persistence.duplicateRecord.title</source>
        <translation>Ya existe</translation>
    </message>
    <message>
        <source>appError.persistence.duplicateRecord.message</source>
        <translation>Este elemento ya existe</translation>
    </message>
    <message>
        <source>appError.persistence.loadFailed.title</source>
        <translation>No se pudieron cargar tus datos</translation>
    </message>
    <message>
        <source>appError.persistence.storeFailed.message</source>
        <translation>Tarnwick no pudo cargar los datos guardados en este dispositivo.</translation>
    </message>
    <message>
        <source>appError.persistence.notFound.message</source>
        <translation>Parte de tus datos no se encontró en este dispositivo.</translation>
    </message>
    <message>
        <source>appError.persistence.needsRestart.recovery</source>
        <translation>Reinicia la app.</translation>
    </message>
    <message>
        <source>presetAppGroup.essentials</source>
        <translation>Esenciales</translation>
    </message>
    <message>
        <source>presetAppGroup.distractions</source>
        <translation>Distracciones</translation>
    </message>
    <message>
        <source>presetAppGroup.exceptions</source>
        <translation>Excepciones</translation>
    </message>
    <message>
        <source>appGroupBlockingType.allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>appGroupBlockingType.block</source>
        <translation>Bloquear</translation>
    </message>
    <message>
        <source>appError.persistence.diskFull.message</source>
        <translation>No se pueden guardar los cambios: el disco está lleno.</translation>
    </message>
    <message>
        <source>appError.persistence.readOnly.message</source>
        <translation>No se pueden guardar los cambios: la carpeta de datos es de solo lectura.</translation>
    </message>
    <message>
        <source>appError.persistence.diskFull.recovery</source>
        <translation>Libera espacio en el disco y vuelve a intentarlo.</translation>
    </message>
    <message>
        <source>appError.persistence.readOnly.recovery</source>
        <translation>Permite de nuevo escribir en la carpeta de datos y vuelve a intentarlo.</translation>
    </message>
</context>
</TS>
