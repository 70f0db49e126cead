#pragma once

#include <QString>

namespace tarnwick {

// The packs site's web session that the backend mints for the signed-in account. The value is a
// credential: it never reaches a log line.
struct PobbiSessionCookie
{
    QString name;
    QString value;

    bool operator==(const PobbiSessionCookie&) const = default;
};

} // namespace tarnwick
