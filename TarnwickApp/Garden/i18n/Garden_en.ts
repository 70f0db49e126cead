<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Mac</name>
    <message numerus="yes">
        <source>berries.headline.grown</source>
        <translation>
            <numerusform>%1  ·  %n picked · %2</numerusform>
            <numerusform>%1  ·  %n picked · %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.growth.picks</source>
        <translation>
            <numerusform>%n pick.</numerusform>
            <numerusform>%n picks.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.growth.toNext</source>
        <translation>
            <numerusform>%n more until it's a %1.</numerusform>
            <numerusform>%n more until it's a %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.growth.full</source>
        <translation>
            <numerusform>%n pick. Fully grown. It keeps filling jars.</numerusform>
            <numerusform>%n picks. Fully grown. It keeps filling jars.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.book.picked</source>
        <translation>
            <numerusform>%n picked · %1</numerusform>
            <numerusform>%n picked · %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.shelf.jar</source>
        <translation>
            <numerusform>%n berry · %1</numerusform>
            <numerusform>%n berries · %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>berries.shelf.closed</source>
        <translation>
            <numerusform>%n rare · %1</numerusform>
            <numerusform>%n rare · %1</numerusform>
        </translation>
    </message>
</context>
</TS>
