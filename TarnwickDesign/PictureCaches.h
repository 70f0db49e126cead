#pragma once

#include <QtGlobal>
#include <functional>

namespace tarnwick {

// The design module keeps what it draws (rendered icons and pictures, blurred shadows) for the next paint, up
// to some megabytes, and so do the screens (a page's still layers, sprites, tiles). With no window shown
// those are only memory: drop them all, and they are drawn again when needed. Main thread.
void dropDesignPictureCaches();
// Makes a cache of pictures kept outside this module one that dropDesignPictureCaches() empties: made
// beside the cache, as a static of its own, with how to empty it.
//     static QCache<QString, QImage> tiles(4 * 1024);
//     static const PictureCacheDrop dropTiles([] { tiles.clear(); });
class PictureCacheDrop
{
public:
    explicit PictureCacheDrop(std::function<void()> drop);
};
// The rendered icons and pictures alone (part of the above).
void dropRenderedImageAssets();
// A mark on the shadows kept so far, and the dropping of those kept after it: a scene shown for seconds (a
// panel) gives back the shadows it drew instead of leaving them in the window's cache. Shadows the window
// drew meanwhile go too and are drawn again when next painted.
quint64 keptShadowsMark();
void dropShadowsKeptSince(quint64 mark);
// What the kept shadows take, in bytes.
qsizetype keptShadowBytes();

} // namespace tarnwick
