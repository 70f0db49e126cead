#pragma once

#include "GalleryRegistry.h"
#include "TarnwickDesign/ColourScheme.h"

#include <QImage>
#include <QString>
#include <functional>

namespace tarnwick {

// Draws one entry offscreen in one scheme: the widget inside a padded frame of the canvas colour.
// `inspect`, when given, sees the laid-out content just before it is drawn.
QImage renderGalleryEntry(const GalleryEntry& entry, const GalleryContext& context, ColourScheme scheme,
    const std::function<void(QWidget& content)>& inspect = {});
// "<entry>-<light|dark>.png"
QString galleryFileName(const GalleryEntry& entry, ColourScheme scheme);

} // namespace tarnwick
