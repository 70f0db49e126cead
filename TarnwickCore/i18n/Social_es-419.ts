<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Social</name>
    <message>
        <source>appError.friend.alreadyFriends.message</source>
        <translation>Ya son amigos</translation>
    </message>
    <message>
        <source>appError.friend.alreadyFriends.title</source>
        <translation>Ya son amigos</translation>
    </message>
    <message>
        <source>appError.friend.isSelf.message</source>
        <translation>Este es tu propio enlace de invitación</translation>
    </message>
    <message>
        <source>appError.friend.isSelf.recovery</source>
        <translation>Compártelo con un amigo para que te agregue.</translation>
    </message>
    <message>
        <source>appError.friend.isSelf.title</source>
        <translation>Es tu invitación</translation>
    </message>
    <message>
        <source>appError.friend.limitReached.message</source>
        <translation>Se alcanzó el límite de amigos</translation>
    </message>
    <message>
        <source>appError.friend.limitReached.recovery</source>
        <translation>Elimina a un amigo para agregar a alguien nuevo.</translation>
    </message>
    <message>
        <source>appError.friend.limitReached.title</source>
        <translation>Límite de amigos alcanzado</translation>
    </message>
    <message>
        <source>appError.friend.notFound.message</source>
        <translation>Este enlace de invitación no es válido</translation>
    </message>
    <message>
        <source>appError.friend.notFound.recovery</source>
        <translation>Pídele a tu amigo que te envíe una nueva invitación.</translation>
    </message>
    <message>
        <source>appError.friend.notFound.title</source>
        <translation>Invitación no encontrada</translation>
    </message>
    <message>
        <source>appError.friend.requestAlreadySent.message</source>
        <translation>Ya le enviaste una solicitud de amistad a esta persona</translation>
    </message>
    <message>
        <source>appError.friend.requestAlreadySent.title</source>
        <translation>Solicitud ya enviada</translation>
    </message>
    <message>
        <source>appError.friend.tooManyPendingRequests.message</source>
        <translation>Tienes demasiadas solicitudes de amistad pendientes. Espera a que respondan algunas.</translation>
    </message>
    <message>
        <source>appError.friend.tooManyPendingRequests.title</source>
        <translation>Demasiadas solicitudes pendientes</translation>
    </message>
    <message>
        <source>appError.locker.alreadyAMember.message</source>
        <translation>Ya estás en este locker</translation>
    </message>
    <message>
        <source>appError.locker.alreadyAMember.title</source>
        <translation>Ya eres miembro</translation>
    </message>
    <message>
        <source>appError.locker.inviteAlreadySent.message</source>
        <translation>Ya tienes una invitación pendiente. Espera a que el administrador la revise.</translation>
    </message>
    <message>
        <source>appError.locker.inviteAlreadySent.title</source>
        <translation>Invitación ya enviada</translation>
    </message>
    <message>
        <source>appError.locker.inviteNotFound.message</source>
        <translation>Este locker no existe</translation>
    </message>
    <message>
        <source>appError.locker.inviteNotFound.recovery</source>
        <translation>Revisa el código o pide una nueva invitación.</translation>
    </message>
    <message>
        <source>appError.locker.inviteSendFailed.message</source>
        <translation>No se pudo enviar la invitación. Inténtalo de nuevo</translation>
    </message>
    <message>
        <source>appError.locker.inviteSendFailed.recovery</source>
        <translation>Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.locker.inviteSendFailed.title</source>
        <translation>No se pudo enviar la invitación</translation>
    </message>
    <message>
        <source>appError.locker.joinedMaxLockers.message</source>
        <translation>Te uniste al número máximo de lockers</translation>
    </message>
    <message>
        <source>appError.locker.joinedMaxLockers.recovery</source>
        <translation>Sal de un locker para unirte a otro.</translation>
    </message>
    <message>
        <source>appError.locker.joinedMaxLockers.title</source>
        <translation>Límite de lockers alcanzado</translation>
    </message>
    <message>
        <source>appError.locker.lockerFull.message</source>
        <translation>Este locker está lleno</translation>
    </message>
    <message>
        <source>appError.locker.lockerFull.title</source>
        <translation>Casillero lleno</translation>
    </message>
    <message>
        <source>appError.locker.lockerNotFound.message</source>
        <translation>No se encontró el locker</translation>
    </message>
    <message>
        <source>appError.locker.notAdmin.message</source>
        <translation>Solo el administrador del locker puede hacer esto</translation>
    </message>
    <message>
        <source>appError.locker.notAdmin.title</source>
        <translation>Solo administradores</translation>
    </message>
    <message>
        <source>appError.locker.notFound.title</source>
        <translation>Casillero no encontrado</translation>
    </message>
    <message>
        <source>appError.locker.notInLocker.message</source>
        <translation>No perteneces a este locker</translation>
    </message>
    <message>
        <source>appError.locker.notInLocker.title</source>
        <translation>No eres miembro</translation>
    </message>
    <message>
        <source>appError.recovery.tryAgain</source>
        <translation>Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.social.approvalIncomplete.message</source>
        <translation>Se agregó al miembro, pero no se pudo cerrar su solicitud para unirse.</translation>
    </message>
    <message>
        <source>appError.social.approvalIncomplete.title</source>
        <translation>Solicitud aún abierta</translation>
    </message>
    <message>
        <source>appError.social.refused.message</source>
        <translation>Este cambio no se realizó. Puede que no tengas permiso o que ya se haya deshecho.</translation>
    </message>
    <message>
        <source>appError.social.refused.recovery</source>
        <translation>Actualiza e inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.social.refused.title</source>
        <translation>Cambio no realizado</translation>
    </message>
</context>
</TS>
