<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419">
<context>
    <name>Mac</name>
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
