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
        <source>page.appGroups.title</source>
        <translation>Grupos de apps</translation>
    </message>
    <message>
        <source>page.appGroups.subtitle</source>
        <translation>Lo que bloquea una sesión</translation>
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
</context>
</TS>
