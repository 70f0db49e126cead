<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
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
        <source>page.garden.title</source>
        <translation>Arbusto de bayas</translation>
    </message>
    <message>
        <source>page.garden.subtitle</source>
        <translation>Recoge lo que está maduro y míralo crecer</translation>
    </message>
</context>
</TS>
