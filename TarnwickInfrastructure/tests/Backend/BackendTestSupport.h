#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QString>
#include <exception>

namespace tarnwick::test {

// The detailed error's id, or "no error" for none.
inline QString detailedId(const std::exception_ptr& error)
{
    return error ? asAppDetailedError(error)->id() : QStringLiteral("no error");
}

} // namespace tarnwick::test
