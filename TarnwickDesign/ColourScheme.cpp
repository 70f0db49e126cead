/*
 * Works out light or dark from two sources: the desktop portal's setting, which may state no
 * preference, and a palette, which gives an answer in every case.
 */
#include "TarnwickDesign/ColourScheme.h"

#include <QDBusArgument>
#include <QDBusVariant>

namespace tarnwick {

std::optional<ColourScheme> colourSchemeFromPortalValue(const QVariant& value)
{
    QVariant v = value;
    // Read answers a variant inside a variant; ReadOne and SettingChanged answer one level.
    for (int depth = 0; depth < 4 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        v = v.value<QDBusVariant>().variant();
    // Only integer types pass. A string "1" would convert to a number below, but is turned away
    // here.
    const auto type = v.metaType().id();
    if (type != QMetaType::UInt && type != QMetaType::Int && type != QMetaType::UChar
        && type != QMetaType::UShort && type != QMetaType::Short && type != QMetaType::ULongLong
        && type != QMetaType::LongLong)
        return std::nullopt;
    switch (v.toLongLong()) {
    case 1:
        return ColourScheme::dark;
    case 2:
        return ColourScheme::light;
    default:
        return std::nullopt;
    }
}

ColourScheme colourSchemeOfPalette(const QPalette& palette)
{
    // Lightness runs from 0 to 255, so 127 counts as dark and 128 as light.
    return palette.color(QPalette::Active, QPalette::Window).lightness() < 128 ? ColourScheme::dark
                                                                               : ColourScheme::light;
}

} // namespace tarnwick
