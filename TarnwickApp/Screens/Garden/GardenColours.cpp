#include "TarnwickApp/Screens/Garden/GardenColours.h"

#include "TarnwickApp/Garden/GardenRGB.h"

#include <algorithm>

namespace tarnwick::gardenpaint {

namespace {

QColor hex(quint32 value)
{
    const GardenRGB rgb = GardenRGB::hex(value);
    return QColor::fromRgbF(float(rgb.r), float(rgb.g), float(rgb.b));
}

} // namespace

const GardenColours& gardenColours()
{
    static const GardenColours colours {
        .white = QColor(Qt::white),
        .gleam = QColor(255, 255, 255, 217),
        .jarCloth = QColor(Qt::white),
        .jarBand = hex(0xF5E6C8),
        .jarRim = hex(0xEEF2FF),
        .jarCard = hex(0xFFF6E2),
        .nightCloudLight = hex(0x3A3F86),
        .nightCloudShade = hex(0x2B3070),
        .pollen = hex(0xFFF6C4),
        .fireflyHalo = hex(0xFFE37A),
        .firefly = hex(0xFFF3A8),
        .moteHalo = hex(0xE9FF8A),
        .mote = hex(0xF8FFC9),
        .gardenerFur = hex(0x878EE5),
        .gardenerEarInside = hex(0xCFD1F2),
        .gardenerBelly = hex(0xECEDFF),
        .gardenerStraw = hex(0xF2CF7A),
        .gardenerStrawShade = hex(0xD9A94E),
        .gardenerCheek = hex(0xF4A7C4),
        .gardenerHatBand = hex(0x5DB35A),
        .gardenerTin = hex(0x6FC2D9),
        .gardenerTinShade = hex(0x4E9DB8),
        .gardenerTinGlint = QColor(255, 255, 255, 190),
        .water = hex(0x8FD3FF),
    };
    return colours;
}

QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return colour;
}

} // namespace tarnwick::gardenpaint
