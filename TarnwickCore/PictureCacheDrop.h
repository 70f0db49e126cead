#pragma once

#include <functional>

namespace tarnwick {

// Pictures drawn once and kept for the next paint (a page's still layers, sprites, tiles) are only memory
// while no window shows them. A cache of them says here how it is emptied, as a static beside it:
//     static QCache<QString, QImage> tiles(4 * 1024);
//     static const PictureCacheDrop dropTiles([] { tiles.clear(); });
// and the program empties them all when its window closes to the tray; they are drawn again when needed.
// A cache used from several threads guards its own emptying.
class PictureCacheDrop
{
public:
    explicit PictureCacheDrop(std::function<void()> drop);
};

// Empties every cache registered above.
void dropPictureCaches();

} // namespace tarnwick
