<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Explore</name>
    <message>
        <source>articleCategory.news</source>
        <translation>Noticias</translation>
    </message>
    <message>
        <source>articleCategory.tips</source>
        <translation>Consejos</translation>
    </message>
    <message>
        <source>articleCategory.science</source>
        <translation>Ciencia</translation>
    </message>
    <message>
        <source>articleCategory.wellness</source>
        <translation>Bienestar</translation>
    </message>
    <message>
        <source>articleCategory.misc</source>
        <translation>Varios</translation>
    </message>
    <message>
        <source>appError.explore.title</source>
        <translation>No se pudo abrir el artículo</translation>
    </message>
    <message>
        <source>appError.explore.articleNotFound.message</source>
        <translation>No se encontró el artículo.</translation>
    </message>
    <message>
        <source>appError.explore.articleNotFoundForLocale.message</source>
        <translation>No se pudo cargar el artículo en este idioma.</translation>
    </message>
    <message>
        <source>appError.explore.articleLoadError.message</source>
        <translation>Ocurrió un error al cargar el artículo.</translation>
    </message>
    <message>
        <source>appError.explore.articleStringParseFailed.message</source>
        <translation>Ocurrió un error al mostrar el artículo.</translation>
    </message>
    <message>
        <source>appError.explore.articleLoadError.recovery</source>
        <translation>Por favor, inténtalo de nuevo.</translation>
    </message>
    <message>
        <source>appError.pobbiSession.notAuthenticated.title</source>
        <translation>Cerraste sesión</translation>
    </message>
    <message>
        <source>appError.pobbiSession.serverError.title</source>
        <translation>No se pudo abrir Pobbi</translation>
    </message>
    <message>
        <source>appError.pobbiSession.notAuthenticated.message</source>
        <translation>Necesitas iniciar sesión para abrir Pobbi.</translation>
    </message>
    <message>
        <source>appError.pobbiSession.serverError.message</source>
        <translation>Algo salió mal al abrir Pobbi.</translation>
    </message>
    <message>
        <source>appError.pobbiSession.notAuthenticated.recovery</source>
        <translation>Inicia sesión o crea una cuenta para continuar.</translation>
    </message>
    <message>
        <source>appError.pobbiSession.serverError.recovery</source>
        <translation>Por favor, inténtalo de nuevo.</translation>
    </message>
</context>
</TS>
