#pragma once

#include <QString>
#include <exception>

#include "TarnwickCore/DetailedError.h"

namespace tarnwick::test {

// The detailed error's id, or "no error" for none.
inline QString detailedId(const std::exception_ptr& error)
{
    return error ? asAppDetailedError(error)->id() : QStringLiteral("no error");
}

} // namespace tarnwick::test
