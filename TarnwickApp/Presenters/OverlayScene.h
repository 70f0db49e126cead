#pragma once

#include "TarnwickApp/Presenters/LockOnInfo.h"
#include "TarnwickApp/Presenters/UnlockInfo.h"

#include <QPointF>
#include <variant>

namespace tarnwick {

// The lock-on scene with the point, in the overlay's own coordinates, that it flies away to.
struct LockOnScenePlay
{
    LockOnInfo info;
    QPointF menuTarget;
};

struct UnlockScenePlay
{
    UnlockInfo info;
};

// What the session overlay plays.
using OverlayScene = std::variant<LockOnScenePlay, UnlockScenePlay>;

} // namespace tarnwick
