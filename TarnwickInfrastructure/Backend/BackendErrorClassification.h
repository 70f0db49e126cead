#pragma once

#include <exception>

namespace tarnwick {

// True for a passing backend failure worth treating as temporary: any URL-loading error, a status of
// 408, 429 or 5xx (REST, authentication or edge function), or a REST error whose code says the
// database could not be reached, was overloaded or cancelled the statement. Safe from any thread.
bool isTransientBackendError(const std::exception_ptr& error);
bool isTransientHttpStatus(int status);

} // namespace tarnwick
