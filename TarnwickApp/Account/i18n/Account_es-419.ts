<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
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
</context>
</TS>
