/*
 * Unpacks 0xRRGGBB values into components from 0 to 1 and blends colours linearly, leaving the
 * choice of tint to the palette code.
 */
#include "TarnwickApp/Garden/GardenRGB.h"

#include "TarnwickApp/Garden/GardenPalette.h"

namespace tarnwick {

GardenRGB GardenRGB::hex(quint32 value)
{
    return { ((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0 };
}

GardenRGB GardenRGB::fromHex(quint32 value, GardenTime time)
{
    return tinted(hex(value), time);
}

// Share 0 keeps this colour and 1 gives the target; neither share nor result is clamped.
GardenRGB GardenRGB::mixed(const GardenRGB& target, double share) const
{
    return { r + (target.r - r) * share, g + (target.g - g) * share, b + (target.b - b) * share };
}

} // namespace tarnwick
