<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Design</name>
    <message>
        <source>colourScheme.light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>colourScheme.dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>colourScheme.system</source>
        <translation>Sistema</translation>
    </message>
</context>
</TS>
