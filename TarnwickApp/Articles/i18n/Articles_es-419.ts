<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
    <message>
        <source>page.articles.title</source>
        <translation>Artículos</translation>
    </message>
    <message>
        <source>page.articles.subtitle</source>
        <translation>Lecturas sobre concentración y hábitos</translation>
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
</context>
</TS>
