#pragma once

#include <QString>

namespace tarnwick {

// The application property that carries the build text (set by the program's entry beside the version).
inline constexpr char appBuildProperty[] = "tarnwickBuild";

// The application's version and build texts as the about section shows them, read afresh each time;
// an en dash when unknown.
QString appVersion();
QString appBuild();

} // namespace tarnwick
