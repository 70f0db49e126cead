#pragma once

namespace tarnwick {

// The design module keeps what it draws (rendered icons and pictures, blurred shadows) for the next paint, up
// to some megabytes. With no window shown those are only memory: drop them, and they are drawn again when
// needed.
void dropDesignPictureCaches();
// The rendered icons and pictures alone (part of the above).
void dropRenderedImageAssets();

} // namespace tarnwick
