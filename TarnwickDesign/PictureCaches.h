#pragma once

#include "TarnwickCore/PictureCacheDrop.h"

#include <QtGlobal>

namespace tarnwick {

// The design module keeps what it draws (rendered icons and pictures, their sources, blurred shadows) for the
// next paint, up to some megabytes, as the screens keep theirs: all of them go with dropPictureCaches().
// A mark on the shadows kept so far, and the dropping of those kept after it: a scene shown for seconds (a
// panel) gives back the shadows it drew instead of leaving them in the window's cache. Shadows the window
// drew meanwhile go too and are drawn again when next painted.
quint64 keptShadowsMark();
void dropShadowsKeptSince(quint64 mark);
// What the kept shadows take, in bytes.
qsizetype keptShadowBytes();

} // namespace tarnwick
