/*
 * Declares the shared Qt logging category, defined once in InfrastructureLog.cpp.
 */
#pragma once

#include <QLoggingCategory>

namespace tarnwick {
Q_DECLARE_LOGGING_CATEGORY(lcInfrastructure)
}
