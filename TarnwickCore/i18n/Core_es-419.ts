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
</context>
</TS>
