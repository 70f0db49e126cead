/*
 * Builds the error text once, as UTF-8 bytes the exception owns, so what() can return a pointer
 * into it.
 */
#include "Platform/PlatformError.h"

namespace tarnwick::platform {

// m_what reads the two members before it, so it must stay declared after them. "workspace" and "no
// X display" give "workspace unavailable: no X display".
PlatformUnavailableError::PlatformUnavailableError(QString service, QString reason)
    : m_service(std::move(service))
    , m_reason(std::move(reason))
    , m_what((m_service + QStringLiteral(" unavailable: ") + m_reason).toUtf8())
{ }

} // namespace tarnwick::platform
