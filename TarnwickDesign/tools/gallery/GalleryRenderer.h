#pragma once

#include "GalleryRegistry.h"
#include "TarnwickDesign/ColourScheme.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

namespace tarnwick {

// The texts an entry shows when it was built in `built` and the program then changed to `shown`, one
// line for each visible widget with text: "<path to the widget>: <text>". Equal lists for (en, es) and
// (es, es) mean the entry re-words wholly on a change of language.
QStringList galleryEntryTexts(
    const GalleryEntry& entry, const GalleryContext& context, AppLanguage built, AppLanguage shown);
// Draws one entry offscreen in one scheme: the widget inside a padded frame of the canvas colour.
// `inspect`, when given, sees the laid-out content just before it is drawn.
QImage renderGalleryEntry(const GalleryEntry& entry, const GalleryContext& context, ColourScheme scheme,
    const std::function<void(QWidget& content)>& inspect = {});
// "<entry>-<light|dark>.png"
QString galleryFileName(const GalleryEntry& entry, ColourScheme scheme);

} // namespace tarnwick
