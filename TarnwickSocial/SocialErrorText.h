#pragma once

#include <QString>
#include <exception>

namespace tarnwick {

// The localised description a screen shows for an error; the message of a detailed error.
QString errorDescription(const std::exception_ptr& error);

} // namespace tarnwick
