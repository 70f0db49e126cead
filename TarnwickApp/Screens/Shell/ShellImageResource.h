#pragma once

#include "TarnwickApp/Shell/ShellImage.h"
#include "TarnwickDesign/ImageAssets.h"

namespace tarnwick {

// The image a screen draws for a shell picture. A name the design catalogue lacks (the application's
// own images) gives a resource that draws nothing, never a crash.
ImageResource shellImageResource(const ShellImage& image);

} // namespace tarnwick
