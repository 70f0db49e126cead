#pragma once

#include <QLoggingCategory>

namespace tarnwick {
// The application module's logging category.
Q_DECLARE_LOGGING_CATEGORY(lcApp)
} // namespace tarnwick
