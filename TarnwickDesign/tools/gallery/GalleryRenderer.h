#pragma once

#include "GalleryRegistry.h"
#include "TarnwickDesign/ColourScheme.h"

#include <QImage>
#include <QString>

namespace tarnwick {

// Draws one entry offscreen in one scheme: the widget inside a padded frame of the canvas colour.
QImage renderGalleryEntry(const GalleryEntry& entry, const GalleryContext& context, ColourScheme scheme);
// "<entry>-<light|dark>.png"
QString galleryFileName(const GalleryEntry& entry, ColourScheme scheme);

} // namespace tarnwick
