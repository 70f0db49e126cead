<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Auth</name>
    <message>
        <source>appError.auth.accountLoadFailed.message</source>
        <translation>No se pudo cargar tu cuenta, así que cerramos tu sesión.</translation>
    </message>
    <message>
        <source>appError.auth.accountLoadFailed.recovery</source>
        <translation>Vuelve a iniciar sesión.</translation>
    </message>
    <message>
        <source>appError.auth.accountLoadFailed.title</source>
        <translation>No se pudo cargar tu cuenta</translation>
    </message>
    <message>
        <source>appError.auth.accountMismatch.message</source>
        <translation>Esta cuenta no coincide con la que ya está en este dispositivo.</translation>
    </message>
    <message>
        <source>appError.auth.accountSuspended.message</source>
        <translation>Tu cuenta de Tarnwick fue suspendida.</translation>
    </message>
    <message>
        <source>appError.auth.accountSuspended.recovery</source>
        <translation>Contacta a soporte si crees que es un error.</translation>
    </message>
    <message>
        <source>appError.auth.accountSuspended.title</source>
        <translation>Cuenta suspendida</translation>
    </message>
    <message>
        <source>appError.auth.codeExpired.message</source>
        <translation>El código es incorrecto o ya venció.</translation>
    </message>
    <message>
        <source>appError.auth.codeExpired.recovery</source>
        <translation>Pide un código nuevo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.auth.codeExpired.title</source>
        <translation>Este código no funcionó</translation>
    </message>
    <message>
        <source>appError.auth.emailInUse.message</source>
        <translation>Ya existe una cuenta de Tarnwick con este correo.</translation>
    </message>
    <message>
        <source>appError.auth.emailInUse.recovery</source>
        <translation>Inicia sesión, o restablece tu contraseña si la olvidaste.</translation>
    </message>
    <message>
        <source>appError.auth.emailInUse.title</source>
        <translation>El correo ya está en uso</translation>
    </message>
    <message>
        <source>appError.auth.emailNotConfirmed.message</source>
        <translation>Debes confirmar tu correo antes de iniciar sesión.</translation>
    </message>
    <message>
        <source>appError.auth.emailNotConfirmed.recovery</source>
        <translation>Busca el enlace de confirmación en tu bandeja de entrada.</translation>
    </message>
    <message>
        <source>appError.auth.emailNotConfirmed.title</source>
        <translation>Confirma tu correo</translation>
    </message>
    <message>
        <source>appError.auth.invalidCredentials.message</source>
        <translation>El correo o la contraseña son incorrectos.</translation>
    </message>
    <message>
        <source>appError.auth.invalidCredentials.recovery</source>
        <translation>Revisa tus datos e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.auth.invalidOAuthCredentials.message</source>
        <translation>No se pudieron verificar tus datos de inicio de sesión.</translation>
    </message>
    <message>
        <source>appError.auth.linkFailed.message</source>
        <translation>Este enlace no es válido o ya venció.</translation>
    </message>
    <message>
        <source>appError.auth.linkFailed.recovery</source>
        <translation>Pide un enlace nuevo e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.auth.linkFailed.title</source>
        <translation>Este enlace no funcionó</translation>
    </message>
    <message>
        <source>appError.auth.providerNotLinked.message</source>
        <translation>No vinculaste este método de inicio de sesión a tu cuenta.</translation>
    </message>
    <message>
        <source>appError.auth.providerNotLinked.title</source>
        <translation>Cuenta no vinculada</translation>
    </message>
    <message>
        <source>appError.auth.rateLimited.message</source>
        <translation>Lo intentaste demasiadas veces.</translation>
    </message>
    <message>
        <source>appError.auth.rateLimited.recovery</source>
        <translation>Espera unos minutos antes de volver a intentarlo.</translation>
    </message>
    <message>
        <source>appError.auth.rateLimited.title</source>
        <translation>Demasiados intentos</translation>
    </message>
    <message>
        <source>appError.auth.samePassword.message</source>
        <translation>Tu nueva contraseña debe ser distinta de la actual.</translation>
    </message>
    <message>
        <source>appError.auth.samePassword.title</source>
        <translation>Elige una contraseña nueva</translation>
    </message>
    <message>
        <source>appError.auth.sessionFailed.message</source>
        <translation>Algo salió mal al iniciar tu sesión.</translation>
    </message>
    <message>
        <source>appError.auth.signInFailed.title</source>
        <translation>No pudimos iniciar tu sesión</translation>
    </message>
    <message>
        <source>appError.auth.unauthenticated.message</source>
        <translation>Debes iniciar sesión para hacer esto.</translation>
    </message>
    <message>
        <source>appError.auth.unauthenticated.recovery</source>
        <translation>Inicia sesión o crea una cuenta para continuar.</translation>
    </message>
    <message>
        <source>appError.auth.unauthenticated.title</source>
        <translation>No has iniciado sesión</translation>
    </message>
    <message>
        <source>appError.auth.unknownAuthProvider.message</source>
        <translation>Este método de inicio de sesión no es compatible.</translation>
    </message>
    <message>
        <source>appError.auth.unknownAuthProvider.recovery</source>
        <translation>Prueba otro método de inicio de sesión.</translation>
    </message>
    <message>
        <source>appError.auth.unknownAuthProvider.title</source>
        <translation>Método de inicio de sesión no compatible</translation>
    </message>
    <message>
        <source>appError.auth.usernameTaken.message</source>
        <translation>Alguien más ya tiene este nombre de usuario.</translation>
    </message>
    <message>
        <source>appError.auth.usernameTaken.recovery</source>
        <translation>Prueba con otro nombre de usuario.</translation>
    </message>
    <message>
        <source>appError.auth.usernameTaken.title</source>
        <translation>Nombre de usuario ocupado</translation>
    </message>
    <message>
        <source>appError.auth.weakPassword.message</source>
        <translation>Esta contraseña es demasiado fácil de adivinar.</translation>
    </message>
    <message>
        <source>appError.auth.weakPassword.recovery</source>
        <translation>Usa entre 8 y 32 caracteres, con al menos un número, un símbolo y letras mayúsculas y minúsculas.</translation>
    </message>
    <message>
        <source>appError.auth.weakPassword.title</source>
        <translation>Elige una contraseña más segura</translation>
    </message>
    <message>
        <source>appError.recovery.tryAgain</source>
        <translation>Por favor, inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.walletLink.invalid.message</source>
        <translation>Este enlace de billetera no es válido.</translation>
    </message>
    <message>
        <source>appError.walletLink.invalid.recovery</source>
        <translation>Vuelve a iniciar el enlace desde tu billetera.</translation>
    </message>
    <message>
        <source>appError.walletLink.notAuthenticated.message</source>
        <translation>Debes iniciar sesión para vincular una billetera.</translation>
    </message>
    <message>
        <source>appError.walletLink.other.title</source>
        <translation>No se pudo vincular tu billetera</translation>
    </message>
    <message>
        <source>appError.walletLink.serverError.message</source>
        <translation>Algo salió mal al vincular tu billetera.</translation>
    </message>
    <message>
        <source>appError.walletLink.tokenUnusableOrExpired.message</source>
        <translation>Este enlace de billetera ya venció.</translation>
    </message>
</context>
</TS>
