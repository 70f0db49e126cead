#pragma once

#include "Platform/Workspace/RunningApplication.h"

#include <QList>

namespace tarnwick::platform {

// What one look at the desktop found new since the one before; told in this order.
struct WorkspaceChanges
{
    QList<RunningApplication> launched;
    QList<RunningApplication> unhidden;
    QList<RunningApplication> activated;
    bool isEmpty() const { return launched.isEmpty() && activated.isEmpty() && unhidden.isEmpty(); }
};

} // namespace tarnwick::platform
