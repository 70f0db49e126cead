<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>page.packs.title</source>
        <translation>Paquetes</translation>
    </message>
    <message>
        <source>page.packs.subtitle</source>
        <translation>Abre tus paquetes de Pobbi</translation>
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
</context>
</TS>
