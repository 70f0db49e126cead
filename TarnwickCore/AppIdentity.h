#pragma once

#include <QString>

namespace tarnwick {

// The program's identifier on the desktop: the id of its desktop entry, and the name of its folders,
// agents and services.
inline QString appIdentifier()
{
    return QStringLiteral("app.tarnwick.desktop");
}

} // namespace tarnwick
