<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>lockers.detail.members.admin</source>
        <translation>Admin</translation>
    </message>
    <message>
        <source>page.friends.subtitle</source>
        <translation>Tus amigos y sus sesiones</translation>
    </message>
    <message>
        <source>page.lockers.subtitle</source>
        <translation>Grupos con los que te concentras</translation>
    </message>
    <message>
        <source>friends.add.accepted</source>
        <translation>Ya son amigos.</translation>
    </message>
    <message>
        <source>friends.add.alreadyFriends</source>
        <translation>Ya son amigos.</translation>
    </message>
    <message>
        <source>friends.add.entry.invalid</source>
        <translation>Eso no parece un código de amistad.</translation>
    </message>
    <message>
        <source>friends.add.entry.placeholder</source>
        <translation>Código o enlace de amistad</translation>
    </message>
    <message>
        <source>friends.add.entry.subtitle</source>
        <translation>Escribe su código de amistad o pega su enlace de invitación.</translation>
    </message>
    <message>
        <source>friends.add.isSelf</source>
        <translation>Ese es tu propio código de amistad.</translation>
    </message>
    <message>
        <source>friends.add.limitReached</source>
        <translation>Llegaste al límite de amigos.</translation>
    </message>
    <message>
        <source>friends.add.notFound</source>
        <translation>No encontramos a nadie con ese código.</translation>
    </message>
    <message>
        <source>friends.add.pending</source>
        <translation>Ya le enviaste una solicitud.</translation>
    </message>
    <message>
        <source>friends.add.send</source>
        <translation>Enviar solicitud</translation>
    </message>
    <message>
        <source>friends.add.sent</source>
        <translation>Solicitud enviada. Serán amigos cuando la acepte.</translation>
    </message>
    <message>
        <source>friends.add.title</source>
        <translation>Agregar a un amigo</translation>
    </message>
    <message>
        <source>friends.banner.subtitle</source>
        <translation>Mira cuándo tus amigos están en una sesión y deja que vean las tuyas. Agrega a alguien con su código de amistad o envíale tu enlace de invitación.</translation>
    </message>
    <message>
        <source>friends.banner.title</source>
        <translation>Mejor con amigos</translation>
    </message>
    <message>
        <source>friends.card.status.none</source>
        <translation>Sin actividad</translation>
    </message>
    <message>
        <source>friends.detail.remove</source>
        <translation>Eliminar amigo</translation>
    </message>
    <message>
        <source>friends.empty.subtitle</source>
        <translation>Agrega a alguien con su código de amistad o invítalo con tu enlace.</translation>
    </message>
    <message>
        <source>friends.empty.title</source>
        <translation>Todavía no tienes amigos</translation>
    </message>
    <message>
        <source>friends.error.title</source>
        <translation>No pudimos cargar a tus amigos</translation>
    </message>
    <message>
        <source>friends.invite.button</source>
        <translation>Invitar amigos</translation>
    </message>
    <message>
        <source>friends.invite.copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>friends.invite.card.title</source>
        <translation>Tu código de amistad</translation>
    </message>
    <message>
        <source>friends.invite.code.title</source>
        <translation>Código de amistad</translation>
    </message>
    <message>
        <source>social.invite.link</source>
        <translation>Enlace de invitación</translation>
    </message>
    <message>
        <source>social.invite.copied</source>
        <translation>Copiado</translation>
    </message>
    <message>
        <source>social.invite.loading</source>
        <translation>Cargando</translation>
    </message>
    <message>
        <source>friends.session.type.tarnwick</source>
        <translation>Sesión tarnwick</translation>
    </message>
    <message>
        <source>friends.session.type.key</source>
        <translation>Sesión key</translation>
    </message>
    <message>
        <source>friends.session.appLockUnavailable</source>
        <translation>Datos del bloqueo de apps no disponibles</translation>
    </message>
    <message>
        <source>friends.session.goalHit</source>
        <translation>Meta cumplida</translation>
    </message>
    <message>
        <source>friends.session.goalMissed</source>
        <translation>Meta no cumplida</translation>
    </message>
    <message>
        <source>friends.session.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>session.category.phone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>session.category.consumables</source>
        <translation>Consumibles</translation>
    </message>
    <message>
        <source>session.category.vaping</source>
        <translation>Vapeadores</translation>
    </message>
    <message>
        <source>session.category.cigarettes</source>
        <translation>Cigarrillos</translation>
    </message>
    <message>
        <source>session.category.snus</source>
        <translation>Snus</translation>
    </message>
    <message>
        <source>session.category.alcohol</source>
        <translation>Alcohol</translation>
    </message>
    <message>
        <source>session.activity.creativity</source>
        <translation>Creatividad</translation>
    </message>
    <message>
        <source>session.activity.exercise</source>
        <translation>Ejercicio</translation>
    </message>
    <message>
        <source>session.activity.meditation</source>
        <translation>Meditación</translation>
    </message>
    <message>
        <source>session.activity.reading</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>session.activity.sleeping</source>
        <translation>Dormir</translation>
    </message>
    <message>
        <source>session.activity.productivity</source>
        <translation>Productividad</translation>
    </message>
    <message>
        <source>session.activity.social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>friends.invite.copyCode</source>
        <translation>Copiar código</translation>
    </message>
    <message>
        <source>friends.invite.copyLink</source>
        <translation>Copiar enlace</translation>
    </message>
    <message>
        <source>friends.invite.subtitle</source>
        <translation>Comparte tu código o enlace. Tus amigos pueden agregarte con él en Tarnwick.</translation>
    </message>
    <message>
        <source>friends.invite.title</source>
        <translation>Invitar a un amigo</translation>
    </message>
    <message>
        <source>friends.pill.finished.key</source>
        <translation>sesión de llave terminada</translation>
    </message>
    <message>
        <source>friends.pill.finished.tarnwick</source>
        <translation>sesión de tarnwick terminada</translation>
    </message>
    <message>
        <source>friends.pill.none</source>
        <translation>todavía no hay sesiones hoy</translation>
    </message>
    <message>
        <source>friends.pill.ongoing.key</source>
        <translation>sesión de llave en curso</translation>
    </message>
    <message>
        <source>friends.pill.ongoing.tarnwick</source>
        <translation>sesión de tarnwick en curso</translation>
    </message>
    <message>
        <source>friends.remove.subtitle</source>
        <translation>Dejarán de ver las sesiones del otro. Pueden volver a agregarse más tarde.</translation>
    </message>
    <message>
        <source>friends.remove.title</source>
        <translation>¿Eliminar a %1?</translation>
    </message>
    <message>
        <source>friends.requests.accept</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>friends.requests.decline</source>
        <translation>Ahora no</translation>
    </message>
    <message>
        <source>friends.requests.empty.subtitle</source>
        <translation>Cuando alguien te agregue, podrás aceptarlo aquí.</translation>
    </message>
    <message>
        <source>friends.requests.row.subtitle</source>
        <translation>Quiere ser tu amigo</translation>
    </message>
    <message>
        <source>friends.signedOut.subtitle</source>
        <translation>Tus amigos y sus sesiones van con tu cuenta.</translation>
    </message>
    <message>
        <source>friends.signedOut.title</source>
        <translation>Inicia sesión para ver a tus amigos</translation>
    </message>
    <message>
        <source>social.requests.empty</source>
        <translation>No hay solicitudes</translation>
    </message>
    <message>
        <source>social.requests.title</source>
        <translation>Solicitudes</translation>
    </message>
    <message numerus="yes">
        <source>lockers.requestCount</source>
        <translation>
            <numerusform>%n solicitud</numerusform>
            <numerusform>%n solicitudes</numerusform>
        </translation>
    </message>
    <message>
        <source>lockers.banner.title</source>
        <translation>Concéntrense juntos</translation>
    </message>
    <message>
        <source>lockers.banner.subtitle</source>
        <translation>Un locker es un grupo que se ayuda a mantener el enfoque. Sus miembros ven las sesiones de los demás mientras ocurren. Comparte el enlace de invitación de un locker para sumar gente, y el admin les deja entrar.</translation>
    </message>
    <message>
        <source>lockers.confirm.disband.button</source>
        <translation>Disolver</translation>
    </message>
    <message>
        <source>lockers.confirm.disband.subtitle</source>
        <translation>El locker se eliminará para todos sus miembros. Esto no se puede deshacer.</translation>
    </message>
    <message>
        <source>lockers.confirm.disband.title</source>
        <translation>¿Disolver %1?</translation>
    </message>
    <message>
        <source>lockers.confirm.leave.button</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>lockers.confirm.leave.subtitle</source>
        <translation>Dejarás de ver las sesiones de los miembros. Puedes pedir unirte otra vez con un enlace de invitación.</translation>
    </message>
    <message>
        <source>lockers.confirm.leave.title</source>
        <translation>¿Salir de %1?</translation>
    </message>
    <message>
        <source>lockers.confirm.remove.subtitle</source>
        <translation>Puede pedir unirse otra vez con el enlace de invitación.</translation>
    </message>
    <message>
        <source>lockers.confirm.remove.title</source>
        <translation>¿Quitar a %1 de %2?</translation>
    </message>
    <message>
        <source>lockers.create.button</source>
        <translation>Crear locker</translation>
    </message>
    <message>
        <source>lockers.create.cantCreate</source>
        <translation>Ya creaste la mayor cantidad de lockers posible (%1). Disuelve uno para crear otro.</translation>
    </message>
    <message>
        <source>lockers.create.confirm</source>
        <translation>Crear</translation>
    </message>
    <message>
        <source>lockers.create.description.placeholder</source>
        <translation>Para qué es el locker</translation>
    </message>
    <message>
        <source>lockers.create.name.placeholder</source>
        <translation>Grupo de estudio matutino</translation>
    </message>
    <message>
        <source>lockers.create.name.title</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>lockers.create.open</source>
        <translation>Abrir locker</translation>
    </message>
    <message>
        <source>lockers.create.summary.subtitle</source>
        <translation>Envía a tus amigos el código o el enlace de invitación. Podrás dejarlos entrar cuando pidan unirse.</translation>
    </message>
    <message>
        <source>lockers.create.title</source>
        <translation>Crear un locker</translation>
    </message>
    <message>
        <source>lockers.detail.disband</source>
        <translation>Disolver locker</translation>
    </message>
    <message>
        <source>lockers.detail.edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>lockers.detail.leave</source>
        <translation>Salir del locker</translation>
    </message>
    <message>
        <source>lockers.detail.members.card.title</source>
        <translation>Miembros</translation>
    </message>
    <message>
        <source>lockers.detail.requests.approve</source>
        <translation>Aprobar</translation>
    </message>
    <message>
        <source>lockers.detail.requests.decline</source>
        <translation>Rechazar</translation>
    </message>
    <message>
        <source>lockers.detail.requests.empty.subtitle</source>
        <translation>Cuando alguien pida unirse con el enlace de invitación, podrás dejarlo entrar aquí.</translation>
    </message>
    <message>
        <source>lockers.detail.requests.row.subtitle</source>
        <translation>Quiere unirse</translation>
    </message>
    <message>
        <source>lockers.edit.name.title</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>lockers.edit.title</source>
        <translation>Editar locker</translation>
    </message>
    <message>
        <source>lockers.empty.subtitle</source>
        <translation>Crea un locker para un grupo, o únete a uno con un enlace de invitación.</translation>
    </message>
    <message>
        <source>lockers.empty.title</source>
        <translation>Aún no tienes lockers</translation>
    </message>
    <message>
        <source>lockers.error.title</source>
        <translation>No pudimos cargar tus lockers</translation>
    </message>
    <message>
        <source>lockers.form.description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>lockers.form.lengthHint</source>
        <translation>De %1 a %2 caracteres</translation>
    </message>
    <message>
        <source>lockers.invite.code.title</source>
        <translation>Código de invitación</translation>
    </message>
    <message>
        <source>lockers.invite.reset.button</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>lockers.invite.reset.confirm.button</source>
        <translation>Restablecer código</translation>
    </message>
    <message>
        <source>lockers.invite.reset.confirm.message</source>
        <translation>El código y el enlace actuales dejarán de funcionar. Las solicitudes ya enviadas siguen pendientes.</translation>
    </message>
    <message>
        <source>lockers.invite.reset.confirm.title</source>
        <translation>¿Restablecer el código de invitación?</translation>
    </message>
    <message>
        <source>lockers.invite.reset.failed</source>
        <translation>No pudimos restablecer el código. Inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>lockers.invite.reset.subtitle</source>
        <translation>El código y el enlace actuales dejan de funcionar</translation>
    </message>
    <message>
        <source>lockers.invite.reset.title</source>
        <translation>Restablecer código</translation>
    </message>
    <message>
        <source>lockers.invite.title</source>
        <translation>Invitar</translation>
    </message>
    <message>
        <source>lockers.join.alreadyAMember</source>
        <translation>Ya estás en este locker.</translation>
    </message>
    <message>
        <source>lockers.join.entry.invalid</source>
        <translation>Eso no parece un código ni un enlace de invitación a un locker.</translation>
    </message>
    <message>
        <source>lockers.join.entry.placeholder</source>
        <translation>Código o enlace de invitación</translation>
    </message>
    <message>
        <source>lockers.join.entry.subtitle</source>
        <translation>Escribe el código de invitación del locker o pega su enlace.</translation>
    </message>
    <message>
        <source>lockers.join.full</source>
        <translation>Este locker está lleno (%1 miembros).</translation>
    </message>
    <message>
        <source>lockers.join.maxLockers</source>
        <translation>Ya te uniste a la mayor cantidad de lockers posible (%1). Sal de uno para unirte a otro.</translation>
    </message>
    <message>
        <source>lockers.join.notFound</source>
        <translation>No encontramos ese locker.</translation>
    </message>
    <message>
        <source>lockers.join.pending</source>
        <translation>Ya pediste unirte. El admin todavía no responde.</translation>
    </message>
    <message>
        <source>lockers.join.send</source>
        <translation>Pedir unirme</translation>
    </message>
    <message>
        <source>lockers.join.sent</source>
        <translation>Solicitud enviada. Te unirás cuando el admin te deje entrar.</translation>
    </message>
    <message>
        <source>lockers.join.title</source>
        <translation>Unirse a un locker</translation>
    </message>
    <message>
        <source>lockers.member.remove</source>
        <translation>Quitar del locker</translation>
    </message>
    <message>
        <source>lockers.signedOut.subtitle</source>
        <translation>Tus lockers siguen a tu cuenta.</translation>
    </message>
    <message>
        <source>lockers.signedOut.title</source>
        <translation>Inicia sesión para ver tus lockers</translation>
    </message>
</context>
</TS>
