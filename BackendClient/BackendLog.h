#pragma once

#include <QLoggingCategory>

namespace tarnwick::backend {
// Never log tokens, the backend key, query values or bodies here: they carry secrets and personal data.
Q_DECLARE_LOGGING_CATEGORY(lcBackend)
} // namespace tarnwick::backend
