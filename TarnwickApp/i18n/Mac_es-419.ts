<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message numerus="yes">
        <source>count.apps</source>
        <translation>
            <numerusform>%n app</numerusform>
            <numerusform>%n apps</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>count.websites</source>
        <translation>
            <numerusform>%n sitio web</numerusform>
            <numerusform>%n sitios web</numerusform>
        </translation>
    </message>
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
        <translation>Ya puedes volver a usar %1.</translation>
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
        <source>gallery.shell.banner.subtitle</source>
        <translation>Elige un grupo de apps y una duración, y lo demás no te estorbará.</translation>
    </message>
    <message>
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
        <source>berries.garden.label</source>
        <translation>El huerto de bayas</translation>
    </message>
    <message>
        <source>berries.garden.water</source>
        <translation>Regar el arbusto</translation>
    </message>
    <message>
        <source>berries.garden.water.help</source>
        <translation>Riega el arbusto. Es solo por diversión.</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>berries.garden.pick</source>
        <translation>Recoger: %1 · %2</translation>
    </message>
    <message>
        <source>berries.card.massiveFind</source>
        <translation>HALLAZGO ENORME</translation>
    </message>
    <message>
        <source>berries.card.rareFind</source>
        <translation>HALLAZGO RARO</translation>
    </message>
    <message>
        <source>berries.card.newVisitor</source>
        <translation>NUEVO VISITANTE</translation>
    </message>
    <message>
        <source>berries.card.visitorWeight</source>
        <translation>%1 recogidos</translation>
    </message>
    <message>
        <source>berries.card.seasonOdds</source>
        <translation>%1 solamente · aprox. %2</translation>
    </message>
    <message>
        <source>berries.card.odds</source>
        <translation>Aprox. %1</translation>
    </message>
    <message>
        <source>berries.card.firstOne</source>
        <translation>Tu primera. Ya está en tu libro de bayas.</translation>
    </message>
    <message>
        <source>berries.card.intoTheJar</source>
        <translation>Al frasco</translation>
    </message>
    <message>
        <source>berries.card.sayHello</source>
        <translation>Saludar</translation>
    </message>
    <message>
        <source>berries.section.growth</source>
        <translation>Cómo crece</translation>
    </message>
    <message>
        <source>berries.section.visitors</source>
        <translation>Visitantes</translation>
    </message>
    <message>
        <source>berries.section.book</source>
        <translation>Libro de bayas</translation>
    </message>
    <message>
        <source>berries.section.shelf</source>
        <translation>El estante</translation>
    </message>
    <message>
        <source>berries.section.label</source>
        <translation>Sección</translation>
    </message>
    <message>
        <source>berries.ripe.countOne</source>
        <translation>1 baya está madura</translation>
    </message>
    <message>
        <source>berries.ripe.count</source>
        <translation>%1 bayas están maduras</translation>
    </message>
    <message>
        <source>berries.headline.seed</source>
        <translation>Una semilla, esperando</translation>
    </message>
    <message numerus="yes">
        <source>berries.headline.grown</source>
        <translation>
            <numerusform>%1  ·  %n recogida · %2</numerusform>
            <numerusform>%1  ·  %n recogidas · %2</numerusform>
        </translation>
    </message>
    <message>
        <source>berries.ripe.one</source>
        <translation>Haz clic en ella para recogerla.</translation>
    </message>
    <message>
        <source>berries.ripe.many</source>
        <translation>Haz clic en una, o arrastra por encima de ellas.</translation>
    </message>
    <message>
        <source>berries.ripe.none</source>
        <translation>No hay nada maduro ahora.</translation>
    </message>
    <message>
        <source>berries.pickAll</source>
        <translation>Recoger todas</translation>
    </message>
    <message>
        <source>berries.pickAll.help</source>
        <translation>Recoge cada baya madura, de izquierda a derecha</translation>
    </message>
    <message>
        <source>berries.total.picked</source>
        <translation>bayas recogidas</translation>
    </message>
    <message>
        <source>berries.total.weight</source>
        <translation>peso total</translation>
    </message>
    <message>
        <source>berries.finePrint</source>
        <translation>Solo por diversión. Las bayas nunca se convierten en otra cosa, y nada más las cuenta.</translation>
    </message>
    <message>
        <source>berries.visitor.next.toGo</source>
        <translation>Faltan %1, a los %2</translation>
    </message>
    <message>
        <source>berries.visitor.all.title</source>
        <translation>Todos los visitantes viven aquí</translation>
    </message>
    <message>
        <source>berries.visitor.all.subtitle</source>
        <translation>Los cinco se mudaron</translation>
    </message>
    <message>
        <source>berries.growth.earning</source>
        <translation>Madura una baya por cada sesión de 30 minutos o más que no termines antes, hasta tres al día.</translation>
    </message>
    <message>
        <source>berries.growth.body</source>
        <translation>El arbusto crece con cada baya que recoges, de semilla a gran zarzal. Un arbusto más grande sostiene más bayas maduras a la vez. Nunca se marchita, ni encoge, ni vuelve a empezar.</translation>
    </message>
    <message>
        <source>berries.growth.next</source>
        <translation>%1 %2</translation>
    </message>
    <message numerus="yes">
        <source>berries.growth.picks</source>
        <translation>
            <numerusform>%n recogida.</numerusform>
            <numerusform>%n recogidas.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.growth.toNext</source>
        <translation>
            <numerusform>Falta %n para llegar a %1.</numerusform>
            <numerusform>Faltan %n para llegar a %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.growth.full</source>
        <translation>
            <numerusform>%n recogida. Ya creció del todo. Sigue llenando frascos.</numerusform>
            <numerusform>%n recogidas. Ya creció del todo. Sigue llenando frascos.</numerusform>
        </translation>
    </message>
    <message>
        <source>berries.growth.here</source>
        <translation>Estás aquí</translation>
    </message>
    <message>
        <source>berries.growth.dayOne</source>
        <translation>Primer día</translation>
    </message>
    <message>
        <source>berries.growth.firstPick</source>
        <translation>Desde la primera baya · sostiene %1</translation>
    </message>
    <message>
        <source>berries.growth.stage</source>
        <translation>Desde %1 recogidas · sostiene %2</translation>
    </message>
    <message>
        <source>berries.visitors.body</source>
        <translation>Cuando tu cosecha pesa lo suficiente, alguien nuevo se muda. Los visitantes nunca se van, y cada uno hace su pequeña cosa en el jardín. Como el arbusto, solo están para mirarlos.</translation>
    </message>
    <message>
        <source>berries.visitors.all</source>
        <translation>%1 recogidos. Los cinco visitantes viven en tu jardín.</translation>
    </message>
    <message>
        <source>berries.visitors.progress</source>
        <translation>%1 recogidos. %2</translation>
    </message>
    <message>
        <source>berries.visitors.movesInAt</source>
        <translation>LLEGA A LOS %1</translation>
    </message>
    <message>
        <source>berries.visitors.since</source>
        <translation>Aquí desde el %1</translation>
    </message>
    <message>
        <source>berries.visitors.toGo</source>
        <translation>Faltan %1</translation>
    </message>
    <message>
        <source>berries.book.body</source>
        <translation>Cada baya que recoges se anota aquí, y se pesa: más pesada es más rara. Cinco clases crecen cualquier día. Ocho son raras: cuatro aparecen todo el año, y cuatro solo en su estación.</translation>
    </message>
    <message>
        <source>berries.book.everyday</source>
        <translation>Bayas de todos los días</translation>
    </message>
    <message>
        <source>berries.book.rare</source>
        <translation>Bayas raras</translation>
    </message>
    <message>
        <source>berries.book.grams</source>
        <translation>%1 g</translation>
    </message>
    <message>
        <source>berries.book.notFound</source>
        <translation>Aún sin encontrar</translation>
    </message>
    <message numerus="yes">
        <source>berries.book.picked</source>
        <translation>
            <numerusform>%n recogida · %1</numerusform>
            <numerusform>%n recogidas · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>berries.book.nonePicked</source>
        <translation>Ninguna recogida aún</translation>
    </message>
    <message>
        <source>berries.shelf.body</source>
        <translation>Las bayas de cada mes van a un frasco. El día 1 el frasco recibe una tapa y una etiqueta y sube al estante, pesado. En un año se vuelve una fila de buenos meses.</translation>
    </message>
    <message>
        <source>berries.shelf.lately</source>
        <translation>Recogidas hace poco</translation>
    </message>
    <message>
        <source>berries.shelf.empty</source>
        <translation>Aún no recogiste nada. Tu primera baya aparecerá aquí.</translation>
    </message>
    <message>
        <source>berries.shelf.rare</source>
        <translation>Rara</translation>
    </message>
    <message numerus="yes">
        <source>berries.shelf.jar</source>
        <translation>
            <numerusform>%n baya · %1</numerusform>
            <numerusform>%n bayas · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>berries.shelf.open</source>
        <translation>Este mes, aún abierto</translation>
    </message>
    <message numerus="yes">
        <source>berries.shelf.closed</source>
        <translation>
            <numerusform>%n rara · %1</numerusform>
            <numerusform>%n raras · %1</numerusform>
        </translation>
    </message>
    <message>
        <source>berries.jar.title</source>
        <translation>%1 %2</translation>
    </message>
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
        <source>notifications.auth.subtitle</source>
        <translation>Entérate de tus sesiones, horarios, la actividad de tus amigos y las novedades de Tarnwick.</translation>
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
        <source>notifications.auth.sessions.title</source>
        <translation>Recordatorios de sesión</translation>
    </message>
    <message>
        <source>notifications.auth.sessions.description</source>
        <translation>Recibe avisos cuando haya sesiones pendientes y cuando estén por terminar.</translation>
    </message>
    <message>
        <source>notifications.auth.friends.description</source>
        <translation>Sigue la actividad de tus amigos a través de los lockers.</translation>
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
        <translation>De qué te enteras, en esta computadora y en tus otros dispositivos.</translation>
    </message>
    <message>
        <source>settings.section.appearance.title</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>settings.section.appearance.blurb</source>
        <translation>Claro u oscuro, o igual que tu escritorio.</translation>
    </message>
    <message>
        <source>settings.section.account.title</source>
        <translation>Cuenta</translation>
    </message>
    <message>
        <source>settings.section.account.blurb</source>
        <translation>Inicia sesión, y la cuenta que comparten tus dispositivos.</translation>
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
        <translation>Lo que Tarnwick comparte desde esta computadora para mejorar.</translation>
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
        <source>sidebar.group.habits</source>
        <translation>Hábitos</translation>
    </message>
    <message>
        <source>sidebar.group.social</source>
        <translation>Social</translation>
    </message>
    <message>
        <source>app.menu.settings</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>app.menu.openWindow</source>
        <translation>Abrir Tarnwick</translation>
    </message>
    <message>
        <source>app.menu.quit</source>
        <translation>Salir de Tarnwick</translation>
    </message>
    <message>
        <source>sessions.locked</source>
        <translation>Bloqueo activo: %1</translation>
    </message>
    <message>
        <source>shell.browserBridge.notListening</source>
        <translation>El bloqueo de sitios web no llega a tus navegadores (%1). Mientras una sesión bloquee sitios web, los navegadores se bloquean por completo.</translation>
    </message>
    <message>
        <source>sessions.start.title</source>
        <translation>Inicia una sesión</translation>
    </message>
    <message>
        <source>schedules.times.nextDay</source>
        <translation>%1 (día siguiente)</translation>
    </message>
    <message>
        <source>schedules.days.everyDay</source>
        <translation>Todos los días</translation>
    </message>
    <message>
        <source>schedules.days.weekdays</source>
        <translation>Entre semana</translation>
    </message>
    <message>
        <source>schedules.days.weekends</source>
        <translation>Fines de semana</translation>
    </message>
    <message>
        <source>schedules.start.today</source>
        <translation>hoy a las %1</translation>
    </message>
    <message>
        <source>schedules.start.tomorrow</source>
        <translation>mañana a las %1</translation>
    </message>
    <message>
        <source>schedules.start.weekday</source>
        <translation>el %1 a las %2</translation>
    </message>
    <message>
        <source>schedules.banner.title</source>
        <translation>Bloquea con un horario</translation>
    </message>
    <message>
        <source>schedules.banner.subtitle</source>
        <translation>Un horario inicia una sesión para un grupo de apps los días y a las horas que elijas, aunque Tarnwick esté cerrado. Si tu computadora estaba en reposo, empieza al despertar, por el tiempo que quede.</translation>
    </message>
    <message>
        <source>schedules.next</source>
        <translation>Próximo: %1, %2</translation>
    </message>
    <message>
        <source>schedules.next.none</source>
        <translation>No hay horarios activos.</translation>
    </message>
    <message>
        <source>schedules.empty.title</source>
        <translation>Todavía no hay horarios</translation>
    </message>
    <message>
        <source>schedules.empty.subtitle</source>
        <translation>Crea uno para bloquear un grupo de apps a la misma hora los días que elijas.</translation>
    </message>
    <message>
        <source>schedules.empty.noGroups</source>
        <translation>Un horario bloquea un grupo de apps. Primero crea un grupo de apps.</translation>
    </message>
    <message>
        <source>schedules.row.groupMissing</source>
        <translation>Grupo de apps eliminado</translation>
    </message>
    <message>
        <source>schedules.row.toggle</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>schedules.edit.title.new</source>
        <translation>Nuevo horario</translation>
    </message>
    <message>
        <source>schedules.edit.title</source>
        <translation>Editar horario</translation>
    </message>
    <message>
        <source>sessions.whatToLock</source>
        <translation>Qué bloquear</translation>
    </message>
    <message>
        <source>sessions.start.length.title</source>
        <translation>Cuánto tiempo</translation>
    </message>
    <message>
        <source>sessions.start.length.timed</source>
        <translation>Por un tiempo fijo</translation>
    </message>
    <message>
        <source>sessions.start.length.untilUnlocked</source>
        <translation>Hasta que desbloquee</translation>
    </message>
    <message>
        <source>sessions.start.length.untilUnlocked.subtitle</source>
        <translation>Sigue hasta que presiones Desbloquear.</translation>
    </message>
    <message>
        <source>sessions.start.strict.title</source>
        <translation>Modo estricto</translation>
    </message>
    <message>
        <source>sessions.start.strict.subtitle</source>
        <translation>Las apps bloqueadas se cierran y solo una salida de emergencia termina la sesión antes de tiempo.</translation>
    </message>
    <message>
        <source>sessions.start.button.untilUnlocked</source>
        <translation>Bloquear hasta que desbloquee</translation>
    </message>
    <message>
        <source>sessions.start.button.timed</source>
        <translation>Bloquear por %1</translation>
    </message>
    <message>
        <source>sessions.start.noGroups</source>
        <translation>Una sesión bloquea un grupo de apps. Crea uno primero, con las apps y los sitios web que quieres bloquear.</translation>
    </message>
    <message>
        <source>sessions.start.createGroup</source>
        <translation>Crear un grupo de apps</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.block.appsOnly</source>
        <translation>Bloquea %1</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.block</source>
        <translation>Bloquea %1 y %2</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.allow.appsOnly</source>
        <translation>Bloquea todas las apps excepto %1</translation>
    </message>
    <message>
        <source>sessions.start.group.summary.allow</source>
        <translation>Bloquea todo excepto %1 y %2</translation>
    </message>
    <message>
        <source>sessions.banner.title</source>
        <translation>Concéntrate</translation>
    </message>
    <message>
        <source>sessions.banner.subtitle</source>
        <translation>Una sesión bloquea un grupo de apps: sus apps se ocultan y sus sitios web se cierran hasta que se acabe el tiempo o hasta que lo desbloquees.</translation>
    </message>
    <message>
        <source>sessions.recent.title</source>
        <translation>Sesiones recientes</translation>
    </message>
    <message>
        <source>sessions.recent.empty</source>
        <translation>Aún no hay sesiones</translation>
    </message>
    <message>
        <source>sessions.recent.empty.subtitle</source>
        <translation>Las sesiones que terminas en esta computadora aparecen aquí.</translation>
    </message>
    <message>
        <source>sessions.recent.row.subtitle</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>sessions.active.kicker</source>
        <translation>Sesión en curso</translation>
    </message>
    <message>
        <source>sessions.active.kicker.strict</source>
        <translation>Sesión estricta</translation>
    </message>
    <message>
        <source>sessions.active.untilUnlocked</source>
        <translation>Bloqueado hasta que lo desbloquees</translation>
    </message>
    <message>
        <source>sessions.active.until</source>
        <translation>Bloqueado hasta las %1</translation>
    </message>
    <message>
        <source>sessions.active.blocking</source>
        <translation>Bloqueando</translation>
    </message>
    <message>
        <source>sessions.active.allowing</source>
        <translation>Solo permite</translation>
    </message>
    <message>
        <source>sessions.active.more</source>
        <translation>+%1</translation>
    </message>
    <message>
        <source>sessions.outcome.completed</source>
        <translation>Completada</translation>
    </message>
    <message>
        <source>sessions.outcome.unlocked</source>
        <translation>Desbloqueada</translation>
    </message>
    <message>
        <source>sessions.outcome.endedEarly</source>
        <translation>Terminada antes</translation>
    </message>
    <message>
        <source>sessions.outcome.emergency</source>
        <translation>Salida de emergencia</translation>
    </message>
    <message>
        <source>sessions.outcome.running</source>
        <translation>En curso</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.title</source>
        <translation>Lo más bloqueado</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.card.title</source>
        <translation>Apps y sitios web</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.month</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.range.year</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.today</source>
        <translation>Nada bloqueado hoy todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.week</source>
        <translation>Nada bloqueado esta semana todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.month</source>
        <translation>Nada bloqueado este mes todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.year</source>
        <translation>Nada bloqueado este año todavía</translation>
    </message>
    <message>
        <source>sessions.mostBlocked.empty.subtitle</source>
        <translation>Las apps y los sitios web que bloquean tus sesiones aparecen aquí, según cuánto tiempo estuvieron bloqueados.</translation>
    </message>
    <message>
        <source>sessions.count.one</source>
        <translation>1 sesión</translation>
    </message>
    <message>
        <source>sessions.count</source>
        <translation>%1 sesiones</translation>
    </message>
    <message>
        <source>menuBar.noSession</source>
        <translation>No hay ninguna sesión en curso</translation>
    </message>
    <message>
        <source>menuBar.open</source>
        <translation>Abrir Tarnwick</translation>
    </message>
    <message>
        <source>accountService.missing.title</source>
        <translation>Necesita un servidor de cuentas</translation>
    </message>
    <message>
        <source>accountService.missing.subtitle</source>
        <translation>Esta copia de Tarnwick funciona sin uno, así que esto no está disponible aquí. Tus sesiones, grupos y horarios se quedan en esta computadora.</translation>
    </message>
    <message>
        <source>menuBar.settings</source>
        <translation>Configuración…</translation>
    </message>
    <message>
        <source>menuBar.quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>sessions.unlock.title</source>
        <translation>¿Desbloquear %1?</translation>
    </message>
    <message>
        <source>sessions.unlock.subtitle</source>
        <translation>Sus apps y sitios web se abren de nuevo.</translation>
    </message>
    <message>
        <source>sessions.endEarly.title</source>
        <translation>¿Terminar %1 antes de tiempo?</translation>
    </message>
    <message>
        <source>sessions.endEarly.subtitle</source>
        <translation>Sus apps y sitios web se abren de nuevo, y la sesión se guarda como terminada antes de tiempo.</translation>
    </message>
    <message>
        <source>schedules.edit.days.title</source>
        <translation>Días</translation>
    </message>
    <message>
        <source>schedules.edit.times.from</source>
        <translation>De</translation>
    </message>
    <message>
        <source>schedules.edit.times.start</source>
        <translation>Hora de inicio</translation>
    </message>
    <message>
        <source>schedules.edit.times.to</source>
        <translation>a</translation>
    </message>
    <message>
        <source>schedules.edit.times.end</source>
        <translation>Hora de fin</translation>
    </message>
    <message>
        <source>schedules.edit.length</source>
        <translation>Bloquea durante %1.</translation>
    </message>
    <message>
        <source>schedules.edit.length.nextDay</source>
        <translation>Bloquea durante %1 y termina al día siguiente.</translation>
    </message>
    <message>
        <source>schedules.edit.length.tooShort</source>
        <translation>Un horario dura al menos 15 minutos.</translation>
    </message>
    <message>
        <source>schedules.edit.length.tooLong</source>
        <translation>%1 es demasiado. Un horario puede durar hasta 23 horas.</translation>
    </message>
    <message>
        <source>schedules.edit.next</source>
        <translation>Próximo: %1.</translation>
    </message>
    <message>
        <source>schedules.edit.next.skipped</source>
        <translation>Se omite %1. Sigue después.</translation>
    </message>
    <message>
        <source>schedules.edit.next.skip</source>
        <translation>Omitir</translation>
    </message>
    <message>
        <source>schedules.edit.next.unskip</source>
        <translation>No omitir</translation>
    </message>
    <message>
        <source>timeLimits.mode.soft</source>
        <translation>Flexible</translation>
    </message>
    <message>
        <source>timeLimits.mode.strict</source>
        <translation>Estricto</translation>
    </message>
    <message>
        <source>timeLimits.amount</source>
        <translation>%1 al día</translation>
    </message>
    <message>
        <source>timeLimits.amount.weekend</source>
        <translation>%1 al día, %2 los fines de semana</translation>
    </message>
    <message>
        <source>timeLimits.pending.delete</source>
        <translation>Se elimina a partir de mañana.</translation>
    </message>
    <message>
        <source>timeLimits.pending.off</source>
        <translation>Se desactiva a partir de mañana.</translation>
    </message>
    <message>
        <source>timeLimits.pending.change</source>
        <translation>A partir de mañana: %1.</translation>
    </message>
    <message>
        <source>timeLimits.banner.title</source>
        <translation>Algo de tiempo, no un bloqueo total</translation>
    </message>
    <message>
        <source>timeLimits.banner.subtitle</source>
        <translation>Un límite de tiempo da a las apps y sitios de un grupo un tiempo fijo cada día. Cuenta mientras están al frente y estás en tu computadora, y los cierra cuando se acaba el tiempo.</translation>
    </message>
    <message>
        <source>timeLimits.new</source>
        <translation>Nuevo límite de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.unreadableBrowsers</source>
        <translation>Tarnwick no puede ver qué sitios están abiertos en %1, así que el tiempo en sitios limitados ahí no se cuenta. Para contarlo, carga ahí la extensión Tarnwick Browser Bridge.</translation>
    </message>
    <message>
        <source>timeLimits.empty.title</source>
        <translation>Todavía no hay límites de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.empty.subtitle</source>
        <translation>Crea uno para darle a un grupo de apps un tiempo fijo cada día.</translation>
    </message>
    <message>
        <source>timeLimits.empty.noGroups</source>
        <translation>Un límite de tiempo cuenta un grupo de apps en modo Bloquear. Primero crea un grupo de apps.</translation>
    </message>
    <message>
        <source>timeLimits.rules</source>
        <translation>Menos tiempo, más días o Estricto se aplican de inmediato. Más tiempo, menos días, Flexible, desactivar un límite o eliminarlo se aplican a partir de mañana, para que un límite no se pueda deshacer justo cuando empieza a contar. Un límite nuevo se puede cambiar libremente durante sus primeros 15 minutos.</translation>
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
        <translation>El bloqueo sigue hasta que presiones Desbloquear.</translation>
    </message>
    <message>
        <source>knock.subtitle.timed</source>
        <translation>El bloqueo sigue %1 más.</translation>
    </message>
    <message>
        <source>knock.subtitle.privateWindow</source>
        <translation>Tarnwick no puede ver sus ventanas privadas, así que sigue bloqueado mientras haya una abierta.</translation>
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
        <translation>Ya puedes usar %1</translation>
    </message>
    <message>
        <source>unlock.line</source>
        <translation>Tiempo de bloqueo: %1.</translation>
    </message>
    <message>
        <source>timeLimits.groupMissing</source>
        <translation>Grupo de apps eliminado</translation>
    </message>
    <message>
        <source>timeLimits.row.toggle</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>timeLimits.status.counting</source>
        <translation>Quedan %1 hoy · %2 usados</translation>
    </message>
    <message>
        <source>timeLimits.status.spent.soft</source>
        <translation>Se acabó el tiempo. 5 minutos más cada vez.</translation>
    </message>
    <message>
        <source>timeLimits.status.spent.strict</source>
        <translation>Se acabó el tiempo. Se abre de nuevo mañana.</translation>
    </message>
    <message>
        <source>timeLimits.status.lifted</source>
        <translation>Levantado por hoy con una salida de emergencia</translation>
    </message>
    <message>
        <source>timeLimits.status.notToday</source>
        <translation>Hoy no cuenta</translation>
    </message>
    <message>
        <source>timeLimits.status.off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>timeLimits.pending.keep</source>
        <translation>Dejarlo como está</translation>
    </message>
    <message>
        <source>timeLimits.menuBar.left</source>
        <translation>%1 · quedan %2 hoy</translation>
    </message>
    <message>
        <source>timeLimits.menuBar.spent</source>
        <translation>%1 · Se acabó el tiempo por hoy</translation>
    </message>
    <message>
        <source>timeLimits.edit.title.new</source>
        <translation>Nuevo límite de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.edit.title</source>
        <translation>Editar límite de tiempo</translation>
    </message>
    <message>
        <source>timeLimits.edit.group.title</source>
        <translation>Qué limitar</translation>
    </message>
    <message>
        <source>timeLimits.edit.group.none</source>
        <translation>Todos los grupos de apps en modo Bloquear ya tienen un límite de tiempo.</translation>
    </message>
    <message>
        <source>timeLimits.edit.amount.title</source>
        <translation>Tiempo al día</translation>
    </message>
    <message>
        <source>timeLimits.edit.weekend.toggle</source>
        <translation>Distinto los fines de semana</translation>
    </message>
    <message>
        <source>timeLimits.edit.weekend.title</source>
        <translation>Sábados y domingos</translation>
    </message>
    <message>
        <source>timeLimits.edit.days.title</source>
        <translation>Cuenta los días</translation>
    </message>
    <message>
        <source>timeLimits.edit.mode.title</source>
        <translation>Cuando se acaba el tiempo</translation>
    </message>
    <message>
        <source>timeLimits.mode.soft.description</source>
        <translation>Toma 5 minutos más cada vez, las veces que quieras.</translation>
    </message>
    <message>
        <source>timeLimits.mode.strict.description</source>
        <translation>Cerrado hasta mañana. Solo una salida de emergencia lo supera.</translation>
    </message>
    <message>
        <source>timeLimits.edit.fromTomorrow</source>
        <translation>Menos tiempo, más días o Estricto se aplican ahora. Más tiempo, menos días, Flexible o eliminarlo se aplican a partir de mañana.</translation>
    </message>
    <message>
        <source>sessions.emergency.title</source>
        <translation>¿Usar una salida de emergencia?</translation>
    </message>
    <message>
        <source>sessions.emergency.subtitle</source>
        <translation>%1 es una sesión estricta, así que solo puede terminar antes con una salida de emergencia. Tienes %2 al mes en esta computadora.</translation>
    </message>
    <message>
        <source>timeLimits.emergency.subtitle</source>
        <translation>%1 tiene un límite de tiempo estricto, así que queda cerrado hasta mañana. Una salida de emergencia lo levanta por el resto del día. Tienes %2 al mes en esta computadora, compartidas con las sesiones estrictas.</translation>
    </message>
    <message>
        <source>sessions.emergency.confirm</source>
        <translation>Usar salida de emergencia</translation>
    </message>
    <message>
        <source>sessions.emergency.remaining</source>
        <translation>%1/%2 disponibles este mes</translation>
    </message>
    <message>
        <source>sessions.emergency.error.title</source>
        <translation>No se pudo usar una salida de emergencia</translation>
    </message>
    <message>
        <source>sessions.ended.unlocked.title</source>
        <translation>Desbloqueada</translation>
    </message>
    <message>
        <source>sessions.ended.early.title</source>
        <translation>Sesión terminada antes de tiempo</translation>
    </message>
    <message>
        <source>sessions.ended.discarded</source>
        <translation>Duró menos de %1 minutos, así que no se guarda en tu historial.</translation>
    </message>
    <message>
        <source>sessions.ended.summary</source>
        <translation>El bloqueo de %1 duró %2.</translation>
    </message>
    <message>
        <source>appGroups.edit.apps</source>
        <translation>Apps</translation>
    </message>
    <message>
        <source>appGroups.edit.websites</source>
        <translation>Sitios web</translation>
    </message>
    <message>
        <source>appGroups.edit.apps.search</source>
        <translation>Buscar apps</translation>
    </message>
    <message>
        <source>appGroups.edit.apps.choose</source>
        <translation>Elegir app…</translation>
    </message>
    <message>
        <source>appGroups.edit.websites.placeholder</source>
        <translation>instagram.com</translation>
    </message>
    <message>
        <source>appGroups.edit.websites.invalid</source>
        <translation>Eso no parece un sitio web.</translation>
    </message>
    <message>
        <source>appGroups.edit.websites.hint</source>
        <translation>Escribe un sitio web y presiona Intro para agregarlo.</translation>
    </message>
    <message>
        <source>appGroups.exceptions.title</source>
        <translation>Excepciones</translation>
    </message>
    <message>
        <source>appGroups.edit.title.new</source>
        <translation>Nuevo grupo de apps</translation>
    </message>
    <message>
        <source>appGroups.edit.title.edit</source>
        <translation>Editar grupo de apps</translation>
    </message>
    <message>
        <source>appGroups.alwaysAllowed.explainer</source>
        <translation>Estas apps y sitios web siguen abiertos en todas las sesiones, bloquee el grupo que bloquee. Guarda aquí lo que podrías necesitar en una emergencia, como apps del banco, mapas o de autenticación.</translation>
    </message>
    <message>
        <source>appGroups.edit.name.title</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>appGroups.edit.name.placeholder.example</source>
        <translation>Redes sociales</translation>
    </message>
    <message>
        <source>appGroups.edit.name.taken</source>
        <translation>Ya tienes un grupo con este nombre.</translation>
    </message>
    <message>
        <source>appGroups.edit.mode.title</source>
        <translation>Modo de bloqueo</translation>
    </message>
    <message>
        <source>appGroups.edit.chosen.apps.empty</source>
        <translation>Aún no hay apps. Elígelas a la derecha.</translation>
    </message>
    <message>
        <source>appGroups.edit.chosen.apps.empty.below</source>
        <translation>Aún no hay apps. Elígelas abajo.</translation>
    </message>
    <message>
        <source>appGroups.edit.chosen.websites.empty</source>
        <translation>Aún no hay sitios web. Agrégalos en Sitios web.</translation>
    </message>
    <message>
        <source>appGroups.edit.chosen.websites.toggle</source>
        <translation>Bloquear sitios web</translation>
    </message>
    <message>
        <source>appGroups.edit.chosen.websites.off</source>
        <translation>Este grupo no bloqueará sitios web.</translation>
    </message>
    <message>
        <source>appGroups.edit.delete</source>
        <translation>Eliminar grupo</translation>
    </message>
    <message>
        <source>appGroups.banner.title</source>
        <translation>Elige qué se bloquea</translation>
    </message>
    <message>
        <source>appGroups.banner.subtitle</source>
        <translation>Un grupo es un conjunto de apps y sitios web. Una sesión los bloquea a ellos, o bloquea todo lo demás.</translation>
    </message>
    <message>
        <source>appGroups.new.button</source>
        <translation>Nuevo grupo</translation>
    </message>
    <message>
        <source>appGroups.predefined.card.title</source>
        <translation>Grupos predefinidos</translation>
    </message>
    <message>
        <source>appGroups.list.card.title</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>appGroups.empty.title</source>
        <translation>Aún no hay grupos</translation>
    </message>
    <message>
        <source>appGroups.empty.subtitle</source>
        <translation>Crea un grupo con las apps y los sitios que te distraen.</translation>
    </message>
    <message>
        <source>appGroups.error.title</source>
        <translation>No pudimos cargar tus grupos</translation>
    </message>
    <message>
        <source>appGroups.row.setUp.block</source>
        <translation>Aún sin configurar. Elige las apps y los sitios web que quieres bloquear</translation>
    </message>
    <message>
        <source>appGroups.row.blocking.appsOnly</source>
        <translation>Bloquea %1</translation>
    </message>
    <message>
        <source>appGroups.row.blocking</source>
        <translation>Bloquea %1 y %2</translation>
    </message>
    <message>
        <source>appGroups.row.allowing.websitesOpen</source>
        <translation>Solo permite %1. Los sitios web siguen abiertos</translation>
    </message>
    <message>
        <source>appGroups.row.allowing</source>
        <translation>Solo permite %1 y %2</translation>
    </message>
    <message>
        <source>appGroups.alwaysAllowed.row.summary</source>
        <translation>%1 y %2 siguen abiertos en todas las sesiones</translation>
    </message>
    <message>
        <source>appGroups.alwaysAllowed.row.empty</source>
        <translation>Apps y sitios web que ninguna sesión bloquea, como los que necesitarías en una emergencia.</translation>
    </message>
    <message>
        <source>appGroups.delete.title</source>
        <translation>¿Eliminar %1?</translation>
    </message>
    <message>
        <source>appGroups.delete.subtitle</source>
        <translation>Las sesiones ya no podrán usarlo. Esto no se puede deshacer.</translation>
    </message>
    <message>
        <source>appGroups.option.allow</source>
        <translation>Permite %1 apps y %2 sitios web</translation>
    </message>
    <message>
        <source>appGroups.option.blockWithSites</source>
        <translation>Bloquea %1 apps y %2 sitios web</translation>
    </message>
    <message>
        <source>appGroups.option.block</source>
        <translation>Bloquea %1 apps</translation>
    </message>
    <message>
        <source>auth.signIn.title</source>
        <translation>Iniciar sesión</translation>
    </message>
    <message>
        <source>auth.signIn.email.placeholder</source>
        <translation>Ingresa tu correo electrónico</translation>
    </message>
    <message>
        <source>auth.signIn.email.invalid</source>
        <translation>* ingresa un correo válido</translation>
    </message>
    <message>
        <source>auth.signIn.password.placeholder</source>
        <translation>Ingresa tu contraseña</translation>
    </message>
    <message>
        <source>auth.signIn.divider</source>
        <translation>o</translation>
    </message>
    <message>
        <source>auth.signIn.apple</source>
        <translation>Iniciar sesión con Apple</translation>
    </message>
    <message>
        <source>auth.signIn.noAccount</source>
        <translation>¿No tienes una cuenta? Crea una con el registro de tu servicio de cuentas.</translation>
    </message>
    <message>
        <source>closedWindow.notice.title</source>
        <translation>Tarnwick sigue en marcha</translation>
    </message>
    <message>
        <source>closedWindow.notice.body</source>
        <translation>Mantiene tus sesiones, horarios y límites. Vuelve a iniciar Tarnwick para abrir su ventana; Salir en su menú lo cierra.</translation>
    </message>
    <message>
        <source>account.unavailable</source>
        <translation>Solo local</translation>
    </message>
    <message>
        <source>account.unavailable.detail</source>
        <translation>Esta versión no tiene un servicio de cuentas configurado</translation>
    </message>
    <message>
        <source>auth.signIn.browser.waiting</source>
        <translation>Continúa en tu navegador para iniciar sesión con Apple.</translation>
    </message>
    <message>
        <source>accountMismatch.title</source>
        <translation>Las cuentas no coinciden</translation>
    </message>
    <message>
        <source>accountMismatch.subtitle</source>
        <translation>Los datos de esta computadora pertenecen a otra cuenta y no se admiten varias cuentas. Elige una:</translation>
    </message>
    <message>
        <source>accountMismatch.new.card.title</source>
        <translation>Usar la cuenta nueva</translation>
    </message>
    <message>
        <source>accountMismatch.new.subtitle</source>
        <translation>Borra los datos de esta computadora, incluidos los grupos de apps.</translation>
    </message>
    <message>
        <source>accountMismatch.new.button</source>
        <translation>Usar cuenta nueva</translation>
    </message>
    <message>
        <source>accountMismatch.old.card.title</source>
        <translation>Conservar la cuenta anterior</translation>
    </message>
    <message>
        <source>accountMismatch.old.subtitle</source>
        <translation>Cierra la sesión nueva para que puedas volver a entrar con esta.</translation>
    </message>
    <message>
        <source>accountMismatch.old.button</source>
        <translation>Entrar con la cuenta anterior</translation>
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
    <message>
        <source>calendar.detail.ended</source>
        <translation>terminó %1</translation>
    </message>
    <message>
        <source>calendar.detail.fromSchedule</source>
        <translation>de un horario</translation>
    </message>
    <message>
        <source>calendar.detail.schedule</source>
        <translation>Horario</translation>
    </message>
    <message>
        <source>calendar.detail.started</source>
        <translation>empezó %1</translation>
    </message>
    <message>
        <source>calendar.detail.strict</source>
        <translation>estricta</translation>
    </message>
    <message>
        <source>calendar.detail.waiting</source>
        <translation>empieza cuando termine la sesión en curso</translation>
    </message>
    <message>
        <source>calendar.event.untitled</source>
        <translation>Evento sin título</translation>
    </message>
    <message>
        <source>calendar.menu.edit</source>
        <translation>Editar horario…</translation>
    </message>
    <message>
        <source>calendar.menu.openCalendar</source>
        <translation>Abrir Calendario</translation>
    </message>
    <message>
        <source>calendar.menu.scheduleAtThisTime</source>
        <translation>Nuevo horario a esta hora…</translation>
    </message>
    <message>
        <source>calendar.menu.unskip</source>
        <translation>No omitirlo</translation>
    </message>
    <message>
        <source>calendar.skip.date</source>
        <translation>Omitir %1</translation>
    </message>
    <message>
        <source>calendar.skip.today</source>
        <translation>Omitir hoy</translation>
    </message>
    <message>
        <source>calendar.skip.tomorrow</source>
        <translation>Omitir mañana</translation>
    </message>
    <message>
        <source>calendar.skip.weekday</source>
        <translation>Omitir %1</translation>
    </message>
    <message>
        <source>calendar.status.live</source>
        <translation>Bloqueado ahora</translation>
    </message>
    <message>
        <source>calendar.status.missed</source>
        <translation>Perdido</translation>
    </message>
    <message>
        <source>calendar.status.notStarted</source>
        <translation>Sin empezar</translation>
    </message>
    <message>
        <source>calendar.status.now</source>
        <translation>Ahora</translation>
    </message>
    <message>
        <source>calendar.status.skipped</source>
        <translation>Omitido</translation>
    </message>
    <message>
        <source>calendar.status.upcoming</source>
        <translation>Próximo</translation>
    </message>
    <message>
        <source>calendar.untilUnlocked</source>
        <translation>hasta que lo desbloquees</translation>
    </message>
    <message>
        <source>calendar.row.events</source>
        <translation>CALENDARIO</translation>
    </message>
    <message>
        <source>calendar.row.schedules</source>
        <translation>HORARIOS</translation>
    </message>
    <message>
        <source>calendar.row.sessions</source>
        <translation>SESIONES</translation>
    </message>
    <message>
        <source>calendar.timeline.title</source>
        <translation>Línea de tiempo</translation>
    </message>
    <message>
        <source>calendar.timeline.title.today</source>
        <translation>Tu día</translation>
    </message>
    <message>
        <source>calendar.timeline.empty</source>
        <translation>Aún no hay nada programado. Arrastra en la fila Horarios para bloquear un grupo de apps a esa hora, o haz clic para una hora.</translation>
    </message>
    <message>
        <source>calendar.timeline.empty.past</source>
        <translation>No se bloqueó nada este día.</translation>
    </message>
    <message>
        <source>calendar.timeline.allDay</source>
        <translation>Todo el día</translation>
    </message>
    <message>
        <source>calendar.timeline.draw.help</source>
        <translation>Arrastra para crear un horario</translation>
    </message>
    <message>
        <source>calendar.timeline.move.help</source>
        <translation>arrastra para moverlo, arrastra el borde derecho para cambiar su duración</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.events</source>
        <translation>Sin eventos</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.events.noneChosen</source>
        <translation>No elegiste calendarios. Elígelos en Calendarios.</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.events.readFailed</source>
        <translation>No se pueden leer los eventos en este momento</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.schedules</source>
        <translation>Arrastra aquí para bloquear un grupo de apps a esta hora</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.schedules.past</source>
        <translation>Sin horarios</translation>
    </message>
    <message>
        <source>calendar.timeline.hint.sessions</source>
        <translation>Aquí aparecen las sesiones que inicias tú</translation>
    </message>
    <message>
        <source>calendar.timeline.events.connect</source>
        <translation>Conecta tus calendarios para ver aquí tus eventos</translation>
    </message>
    <message>
        <source>calendar.timeline.events.denied</source>
        <translation>El acceso al calendario está desactivado. Permítelo en Configuración del sistema</translation>
    </message>
    <message>
        <source>calendar.timeline.now</source>
        <translation>Ahora, %1</translation>
    </message>
    <message>
        <source>calendar.now.kicker.past</source>
        <translation>EN RETROSPECTIVA</translation>
    </message>
    <message>
        <source>calendar.now.kicker.locked</source>
        <translation>BLOQUEADO AHORA</translation>
    </message>
    <message>
        <source>calendar.now.kicker.next</source>
        <translation>A CONTINUACIÓN</translation>
    </message>
    <message>
        <source>calendar.now.kicker.today</source>
        <translation>HOY</translation>
    </message>
    <message>
        <source>calendar.now.kicker.tomorrow</source>
        <translation>MAÑANA</translation>
    </message>
    <message>
        <source>calendar.now.headline.past.none</source>
        <translation>No se bloqueó nada</translation>
    </message>
    <message>
        <source>calendar.now.headline.nothingToday</source>
        <translation>No hay nada más programado hoy</translation>
    </message>
    <message>
        <source>calendar.now.headline.nothing</source>
        <translation>Nada programado</translation>
    </message>
    <message>
        <source>calendar.now.headline.next</source>
        <translation>%1 se bloquea a las %2</translation>
    </message>
    <message>
        <source>calendar.now.detail.past</source>
        <translation>%1 de bloqueo · %2 de horario</translation>
    </message>
    <message>
        <source>calendar.now.detail.until</source>
        <translation>hasta las %1</translation>
    </message>
    <message>
        <source>calendar.now.detail.onSchedule</source>
        <translation>según el horario</translation>
    </message>
    <message>
        <source>calendar.now.detail.empty</source>
        <translation>Arrastra en la línea de tiempo para crear un horario, o toma la próxima hora libre.</translation>
    </message>
    <message>
        <source>calendar.now.detail.next</source>
        <translation>en %1 · hasta las %2</translation>
    </message>
    <message>
        <source>calendar.now.openSessions</source>
        <translation>Abrir sesiones</translation>
    </message>
    <message>
        <source>calendar.now.stat.lockedSoFar</source>
        <translation>bloqueado hasta ahora</translation>
    </message>
    <message>
        <source>calendar.now.stat.locked</source>
        <translation>bloqueado</translation>
    </message>
    <message>
        <source>calendar.now.stat.scheduled</source>
        <translation>programado</translation>
    </message>
    <message>
        <source>calendar.now.stat.session</source>
        <translation>sesión</translation>
    </message>
    <message>
        <source>calendar.now.stat.sessions</source>
        <translation>sesiones</translation>
    </message>
    <message>
        <source>calendar.agenda.title</source>
        <translation>A lo largo del día</translation>
    </message>
    <message>
        <source>calendar.move.title</source>
        <translation>¿Cambiar %1?</translation>
    </message>
    <message>
        <source>calendar.move.title.fallback</source>
        <translation>este horario</translation>
    </message>
    <message>
        <source>calendar.move.confirm</source>
        <translation>Cambiarlo</translation>
    </message>
    <message>
        <source>calendar.week.title</source>
        <translation>Tu semana</translation>
    </message>
    <message>
        <source>calendar.week.hint</source>
        <translation>Arrastra hacia abajo en un día para crear un horario, o haz clic en una hora libre. Haz clic en un horario para cambiarlo.</translation>
    </message>
    <message>
        <source>calendar.week.openDay.help</source>
        <translation>Abrir %1</translation>
    </message>
    <message>
        <source>calendar.week.grid.accessible</source>
        <translation>La semana por horas</translation>
    </message>
    <message>
        <source>calendar.calendars.title</source>
        <translation>Calendario</translation>
    </message>
    <message>
        <source>calendar.calendars.help</source>
        <translation>Mostrar eventos de los calendarios de esta computadora</translation>
    </message>
    <message>
        <source>calendar.calendars.connect</source>
        <translation>Conectar tus calendarios…</translation>
    </message>
    <message>
        <source>calendar.calendars.allow</source>
        <translation>Configurar el acceso a calendarios en Ajustes…</translation>
    </message>
    <message>
        <source>calendar.calendars.showEvents</source>
        <translation>Mostrar eventos del calendario</translation>
    </message>
    <message>
        <source>calendar.mode.day</source>
        <translation>Día</translation>
    </message>
    <message>
        <source>calendar.mode.week</source>
        <translation>Semana</translation>
    </message>
    <message>
        <source>calendar.nav.today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>calendar.nav.previousWeek</source>
        <translation>Semana anterior</translation>
    </message>
    <message>
        <source>calendar.nav.previousDay</source>
        <translation>Día anterior</translation>
    </message>
    <message>
        <source>calendar.nav.nextWeek</source>
        <translation>Semana siguiente</translation>
    </message>
    <message>
        <source>calendar.nav.nextDay</source>
        <translation>Día siguiente</translation>
    </message>
    <message>
        <source>calendar.date.yesterday</source>
        <translation>Ayer · %1</translation>
    </message>
    <message>
        <source>calendar.date.today</source>
        <translation>Hoy · %1</translation>
    </message>
    <message>
        <source>calendar.date.tomorrow</source>
        <translation>Mañana · %1</translation>
    </message>
    <message>
        <source>calendar.date.thisWeek</source>
        <translation>Esta semana · %1</translation>
    </message>
    <message>
        <source>calendar.access.notConnected</source>
        <translation>Tus calendarios no están conectados. Conéctalos en el menú Calendario para ver sus eventos aquí.</translation>
    </message>
    <message>
        <source>calendar.access.unreachable</source>
        <translation>No se puede acceder al servicio de calendario, así que no se muestran eventos.</translation>
    </message>
    <message>
        <source>calendar.access.noCalendars</source>
        <translation>Aún no hay calendarios configurados en esta computadora, así que no hay eventos que mostrar.</translation>
    </message>
    <message>
        <source>calendar.access.allHidden</source>
        <translation>Todos los calendarios están ocultos. Elige cuáles mostrar en el menú Calendario.</translation>
    </message>
    <message>
        <source>calendar.access.readFailed</source>
        <translation>No se pueden leer tus calendarios en este momento, así que no se muestran eventos.</translation>
    </message>
    <message>
        <source>calendar.access.calendarsFailed</source>
        <translation>No se pueden leer los eventos de %1 en este momento.</translation>
    </message>
    <message>
        <source>calendar.move.times</source>
        <translation>%1 → %2.</translation>
    </message>
    <message>
        <source>calendar.move.everyDay</source>
        <translation>Cambia todos los días en que se aplica: %1.</translation>
    </message>
    <message>
        <source>calendar.move.startsNow</source>
        <translation>Su hora ya empezó hoy, así que se bloquea ahora hasta las %1.</translation>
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
    <message>
        <source>explore.error.title</source>
        <translation>No se pudieron cargar los artículos</translation>
    </message>
    <message>
        <source>explore.featured.title</source>
        <translation>Destacados</translation>
    </message>
    <message>
        <source>explore.all.card.title</source>
        <translation>Todos los artículos</translation>
    </message>
    <message>
        <source>explore.all.empty.title</source>
        <translation>Todavía no hay artículos</translation>
    </message>
    <message>
        <source>explore.all.empty.subtitle</source>
        <translation>Los artículos nuevos aparecen aquí en cuanto se publican.</translation>
    </message>
    <message>
        <source>explore.readTime</source>
        <translation>%1 min de lectura</translation>
    </message>
    <message>
        <source>articles.reader.noWebView</source>
        <translation>No se pueden mostrar los artículos: falta el visor web de Tarnwick.</translation>
    </message>
    <message>
        <source>packs.signedOut.title</source>
        <translation>Inicia sesión para abrir tus paquetes</translation>
    </message>
    <message>
        <source>packs.signedOut.subtitle</source>
        <translation>Tus paquetes son los mismos dondequiera que inicies sesión.</translation>
    </message>
    <message>
        <source>packs.error.title</source>
        <translation>No se pudo abrir Pobbi</translation>
    </message>
    <message>
        <source>packs.noWebView</source>
        <translation>No se pueden mostrar los paquetes: falta el visor web de Tarnwick.</translation>
    </message>
    <message numerus="yes">
        <source>lockers.memberCount</source>
        <translation>
            <numerusform>%n miembro</numerusform>
            <numerusform>%n miembros</numerusform>
        </translation>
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
        <source>notifications.friendActivity</source>
        <translation>Actividad de amigos</translation>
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
