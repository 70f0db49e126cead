#pragma once

#include <QtGlobal>

namespace tarnwick {

enum class GardenTime;

// One sRGB colour of the painted garden, components from 0 to 1.
struct GardenRGB
{
    double r = 0;
    double g = 0;
    double b = 0;

    bool operator==(const GardenRGB&) const = default;

    static GardenRGB ink() { return { 27 / 255.0, 29 / 255.0, 60 / 255.0 }; }
    static GardenRGB white() { return { 1, 1, 1 }; }
    // 0xRRGGBB (higher bits ignored), untinted.
    static GardenRGB hex(quint32 value);
    // 0xRRGGBB cast toward the light of the time of day.
    static GardenRGB fromHex(quint32 value, GardenTime time);
    // Mixed `share` of the way toward `target`, component by component.
    GardenRGB mixed(const GardenRGB& target, double share) const;
};

} // namespace tarnwick
