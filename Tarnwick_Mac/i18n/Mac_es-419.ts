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
        <source>popup.error.title</source>
        <translation>Algo salió mal</translation>
    </message>
    <message>
        <source>loading.message</source>
        <translation>Cargando...</translation>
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
        <source>lockers.detail.members.admin</source>
        <translation>Admin</translation>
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
        <source>gallery.shell.banner.title</source>
        <translation>¿Listo para una sesión de concentración?</translation>
    </message>
    <message>
        <source>gallery.shell.banner.subtitle</source>
        <translation>Elige un grupo de apps y una duración, y lo demás no te estorbará.</translation>
    </message>
    <message>
        <source>gallery.shell.card.title</source>
        <translation>Ayuda y comentarios</translation>
    </message>
    <message>
        <source>gallery.shell.row.title</source>
        <translation>Abrir al iniciar sesión</translation>
    </message>
    <message>
        <source>gallery.shell.row.subtitle</source>
        <translation>Inicia la app al entrar, para que los horarios se cumplan a tiempo.</translation>
    </message>
    <message>
        <source>gallery.shell.row.plain</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>gallery.shell.loading.exits</source>
        <translation>Consultando tus salidas de emergencia...</translation>
        <source>berries.stage.seed</source>
        <translation>Semilla</translation>
    </message>
    <message>
        <source>berries.stage.sprout</source>
        <translation>Brote</translation>
    </message>
    <message>
        <source>berries.stage.seedling</source>
        <translation>Plántula</translation>
    </message>
    <message>
        <source>berries.stage.shrub</source>
        <translation>Arbusto</translation>
    </message>
    <message>
        <source>berries.stage.bush</source>
        <translation>Arbusto de bayas</translation>
    </message>
    <message>
        <source>berries.stage.bigBush</source>
        <translation>Arbusto grande</translation>
    </message>
    <message>
        <source>berries.stage.bramble</source>
        <translation>Zarzal</translation>
    </message>
    <message>
        <source>berries.stage.grandBramble</source>
        <translation>Gran zarzal</translation>
    </message>
    <message>
        <source>berries.weight.grams</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>berries.weight.kilograms</source>
        <translation>%1 kg</translation>
    </message>
    <message>
        <source>berries.odds.oneIn</source>
        <translation>1 de cada %1</translation>
    </message>
    <message>
        <source>berries.run.summary</source>
        <translation>%1 bayas · %2</translation>
    </message>
    <message>
        <source>berries.garden.grew</source>
        <translation>Tu arbusto creció. Ahora es: %1.</translation>
    </message>
    <message>
        <source>berries.season.spring</source>
        <translation>Primavera</translation>
    </message>
    <message>
        <source>berries.season.summer</source>
        <translation>Verano</translation>
    </message>
    <message>
        <source>berries.season.autumn</source>
        <translation>Otoño</translation>
    </message>
    <message>
        <source>berries.season.winter</source>
        <translation>Invierno</translation>
    </message>
    <message>
        <source>berries.kind.blueberry</source>
        <translation>Arándano</translation>
    </message>
    <message>
        <source>berries.kind.raspberry</source>
        <translation>Fresa</translation>
    </message>
    <message>
        <source>berries.kind.blackberry</source>
        <translation>Uvas</translation>
    </message>
    <message>
        <source>berries.kind.redcurrant</source>
        <translation>Cerezas</translation>
    </message>
    <message>
        <source>berries.kind.gooseberry</source>
        <translation>Uvas verdes</translation>
    </message>
    <message>
        <source>berries.kind.golden</source>
        <translation>Kiwi dorado</translation>
    </message>
    <message>
        <source>berries.kind.moon</source>
        <translation>Coco</translation>
    </message>
    <message>
        <source>berries.kind.star</source>
        <translation>Pitahaya</translation>
    </message>
    <message>
        <source>berries.kind.prism</source>
        <translation>Sandía</translation>
    </message>
    <message>
        <source>berries.kind.blossom</source>
        <translation>Durazno</translation>
    </message>
    <message>
        <source>berries.kind.honey</source>
        <translation>Mango</translation>
    </message>
    <message>
        <source>berries.kind.ember</source>
        <translation>Caqui</translation>
    </message>
    <message>
        <source>berries.kind.frost</source>
        <translation>Granada</translation>
    </message>
    <message>
        <source>berries.kind.blueberry.line</source>
        <translation>La de todos los días. Pequeña, redonda y discretamente rica.</translation>
    </message>
    <message>
        <source>berries.kind.raspberry.line</source>
        <translation>Suave y brillante. Mejor recién madura.</translation>
    </message>
    <message>
        <source>berries.kind.blackberry.line</source>
        <translation>Un racimo pesado. Mancha todo lo que toca.</translation>
    </message>
    <message>
        <source>berries.kind.redcurrant.line</source>
        <translation>Siempre vienen de a dos. Dulces, para bien.</translation>
    </message>
    <message>
        <source>berries.kind.gooseberry.line</source>
        <translation>Pálidas y crujientes. Ácidas si te apuras.</translation>
    </message>
    <message>
        <source>berries.kind.golden.line</source>
        <translation>Dorado por dentro y por fuera. Atrapa la luz.</translation>
    </message>
    <message>
        <source>berries.kind.moon.line</source>
        <translation>Redondo y blanco como la luna llena. Brilla un poco de noche.</translation>
    </message>
    <message>
        <source>berries.kind.star.line</source>
        <translation>Ábrela y está llena de estrellas.</translation>
    </message>
    <message>
        <source>berries.kind.prism.line</source>
        <translation>Verde, blanca y roja. Hacen falta las dos manos.</translation>
    </message>
    <message>
        <source>berries.kind.blossom.line</source>
        <translation>Suave y sonrojado, como el primer día cálido.</translation>
    </message>
    <message>
        <source>berries.kind.honey.line</source>
        <translation>Cálido, pegajoso y dorado. Gotea un poco.</translation>
    </message>
    <message>
        <source>berries.kind.ember.line</source>
        <translation>Tibio en la mano, como si recordara el verano.</translation>
    </message>
    <message>
        <source>berries.kind.frost.line</source>
        <translation>Llena de joyitas rojas. Mejor en un día frío.</translation>
    </message>
    <message>
        <source>berries.visitor.bees</source>
        <translation>Abejas</translation>
    </message>
    <message>
        <source>berries.visitor.ladybird</source>
        <translation>Mariquita</translation>
    </message>
    <message>
        <source>berries.visitor.robin</source>
        <translation>Petirrojo</translation>
    </message>
    <message>
        <source>berries.visitor.hedgehog</source>
        <translation>Erizo</translation>
    </message>
    <message>
        <source>berries.visitor.fox</source>
        <translation>Zorro</translation>
    </message>
    <message>
        <source>berries.visitor.bees.next</source>
        <translation>Próxima visita: las abejas</translation>
    </message>
    <message>
        <source>berries.visitor.ladybird.next</source>
        <translation>Próxima visita: una mariquita</translation>
    </message>
    <message>
        <source>berries.visitor.robin.next</source>
        <translation>Próxima visita: un petirrojo</translation>
    </message>
    <message>
        <source>berries.visitor.hedgehog.next</source>
        <translation>Próxima visita: un erizo</translation>
    </message>
    <message>
        <source>berries.visitor.fox.next</source>
        <translation>Próxima visita: un zorro</translation>
    </message>
    <message>
        <source>berries.visitor.bees.movedIn</source>
        <translation>Llegaron las abejas</translation>
    </message>
    <message>
        <source>berries.visitor.ladybird.movedIn</source>
        <translation>Llegó una mariquita</translation>
    </message>
    <message>
        <source>berries.visitor.robin.movedIn</source>
        <translation>Llegó un petirrojo</translation>
    </message>
    <message>
        <source>berries.visitor.hedgehog.movedIn</source>
        <translation>Llegó un erizo</translation>
    </message>
    <message>
        <source>berries.visitor.fox.movedIn</source>
        <translation>Llegó un zorro</translation>
    </message>
    <message>
        <source>berries.visitor.bees.hello</source>
        <translation>Saluda a las abejas</translation>
    </message>
    <message>
        <source>berries.visitor.ladybird.hello</source>
        <translation>Saluda a la mariquita</translation>
    </message>
    <message>
        <source>berries.visitor.robin.hello</source>
        <translation>Saluda al petirrojo</translation>
    </message>
    <message>
        <source>berries.visitor.hedgehog.hello</source>
        <translation>Saluda al erizo</translation>
    </message>
    <message>
        <source>berries.visitor.fox.hello</source>
        <translation>Saluda al zorro</translation>
    </message>
    <message>
        <source>berries.visitor.bees.toGo</source>
        <translation>Faltan %1 para que lleguen las abejas.</translation>
    </message>
    <message>
        <source>berries.visitor.ladybird.toGo</source>
        <translation>Faltan %1 para que llegue la mariquita.</translation>
    </message>
    <message>
        <source>berries.visitor.robin.toGo</source>
        <translation>Faltan %1 para que llegue el petirrojo.</translation>
    </message>
    <message>
        <source>berries.visitor.hedgehog.toGo</source>
        <translation>Faltan %1 para que llegue el erizo.</translation>
    </message>
    <message>
        <source>berries.visitor.fox.toGo</source>
        <translation>Faltan %1 para que llegue el zorro.</translation>
    </message>
    <message>
        <source>berries.visitor.bees.line</source>
        <translation>Armaron una colmena junto a la cerca y visitan cada baya madura.</translation>
    </message>
    <message>
        <source>berries.visitor.ladybird.line</source>
        <translation>Vive en las hojas de arriba y pasea despacio casi todo el día.</translation>
    </message>
    <message>
        <source>berries.visitor.robin.line</source>
        <translation>Se posa en tu letrero y canta cuando una baya cae en el frasco.</translation>
    </message>
    <message>
        <source>berries.visitor.hedgehog.line</source>
        <translation>Olfatea bajo el arbusto buscando bayas caídas.</translation>
    </message>
    <message>
        <source>berries.visitor.fox.line</source>
        <translation>Duerme la siesta junto al frasco y lo acompaña de noche.</translation>
    </message>
    <message>
        <source>berries.visitor.bees.habits</source>
        <translation>Salen los días cálidos. En la colmena de noche y todo el invierno.</translation>
    </message>
    <message>
        <source>berries.visitor.ladybird.habits</source>
        <translation>Haz clic y da un pequeño vuelo. Se esconde en invierno.</translation>
    </message>
    <message>
        <source>berries.visitor.robin.habits</source>
        <translation>Está todo el año. Duerme en el letrero de noche.</translation>
    </message>
    <message>
        <source>berries.visitor.hedgehog.habits</source>
        <translation>Haz clic y se hace bolita. Duerme bajo las hojas todo el invierno.</translation>
    </message>
    <message>
        <source>berries.visitor.fox.habits</source>
        <translation>Mueve la oreja cuando cae una baya. Bien despierto al anochecer.</translation>
    </message>
    <message>
        <source>berries.visitor.stay.plural</source>
        <translation>Se quedan para siempre.</translation>
    </message>
    <message>
        <source>berries.visitor.stay.single</source>
        <translation>Se queda para siempre.</translation>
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
    <message>
        <source>lockOn.kicker</source>
        <translation>BLOQUEADO</translation>
    </message>
    <message>
        <source>lockOn.kicker.strict</source>
        <translation>ESTRICTO</translation>
    </message>
    <message>
        <source>lockOn.kicker.scheduled</source>
        <translation>BLOQUEADO POR HORARIO</translation>
    </message>
    <message>
        <source>lockOn.line.untilUnlocked</source>
        <translation>Hasta que presiones Desbloquear.</translation>
    </message>
    <message>
        <source>lockOn.line.timed</source>
        <translation>Hasta las %1.</translation>
    </message>
    <message>
        <source>lockOn.line.strict</source>
        <translation>Hasta las %1. Solo una salida de emergencia la termina antes.</translation>
    </message>
    <message>
        <source>knock.title.first</source>
        <translation>%1 tocó la puerta. La puerta aguantó.</translation>
    </message>
    <message>
        <source>knock.title.second</source>
        <translation>%1 volvió a tocar. Sigue aguantando.</translation>
    </message>
    <message>
        <source>knock.title.few</source>
        <translation>%1 tocó. Van %2. La puerta no lleva la cuenta, pero nosotros sí.</translation>
    </message>
    <message>
        <source>knock.title.many</source>
        <translation>%1 toques de %2. Al candado no le importa.</translation>
    </message>
    <message>
        <source>knock.title.lots</source>
        <translation>%1, %2 veces. Audaz estrategia. La puerta sigue siendo una puerta.</translation>
    </message>
    <message>
        <source>knock.subtitle.untilUnlocked</source>
        <translation>Bloqueado hasta que presiones Desbloquear.</translation>
    </message>
    <message>
        <source>knock.subtitle.timed</source>
        <translation>Bloqueado por %1 más.</translation>
    </message>
    <message>
        <source>knock.kicker.count</source>
        <translation>BLOQUEADO · TOQUE %1</translation>
    </message>
    <message>
        <source>unlock.kicker.held</source>
        <translation>AGUANTASTE</translation>
    </message>
    <message>
        <source>unlock.kicker.unlocked</source>
        <translation>DESBLOQUEADO</translation>
    </message>
    <message>
        <source>unlock.title</source>
        <translation>%1 está abierto</translation>
    </message>
    <message>
        <source>unlock.line</source>
        <translation>Bloqueado durante %1.</translation>
    </message>
    <message>
        <source>timeLimits.groupMissing</source>
        <translation>Grupo de apps eliminado</translation>
    </message>
    <message>
        <source>timeLimits.headsUp.kicker</source>
        <translation>LÍMITE DE TIEMPO · %1</translation>
    </message>
    <message>
        <source>timeLimits.headsUp.line</source>
        <translation>Te quedan %1 hoy.</translation>
    </message>
    <message>
        <source>timeLimits.card.title</source>
        <translation>Se acabó el tiempo de %1</translation>
    </message>
    <message>
        <source>timeLimits.card.line.strict</source>
        <translation>Ya usaste tus %1 de hoy. Se abre de nuevo mañana.</translation>
    </message>
    <message>
        <source>timeLimits.card.line.soft</source>
        <translation>Ya usaste tus %1 de hoy. Toma 5 minutos más o déjalo por hoy.</translation>
    </message>
    <message>
        <source>timeLimits.card.kicker</source>
        <translation>LÍMITE DE TIEMPO</translation>
    </message>
    <message>
        <source>timeLimits.card.leaveIt</source>
        <translation>Dejarlo</translation>
    </message>
    <message>
        <source>timeLimits.card.more</source>
        <translation>5 minutos más</translation>
    </message>
    <message>
        <source>timeLimits.card.okay</source>
        <translation>Está bien</translation>
    </message>
</context>
</TS>
