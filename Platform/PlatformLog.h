/*
 * Declares the log category that the platform sources share.
 */
#pragma once

#include <QLoggingCategory>

namespace tarnwick::platform {
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
}
