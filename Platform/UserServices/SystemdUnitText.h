#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tarnwick::platform {

// A value that a systemd unit file cannot hold as it stands.
class UnitTextError : public std::runtime_error
{
public:
    explicit UnitTextError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }
};

namespace systemd {

// One word of an Exec= line that systemd hands to the program unchanged: double-quoted with C escapes,
// '%' and '$' doubled so neither specifiers nor variables are expanded.
QString execArgument(const QString& argument);
// A whole Exec= command line from an argument list.
QString execLine(const QStringList& arguments);
// The value of a path setting (PathExists=, ConditionPathExists=), which systemd takes verbatim apart
// from specifiers. Throws UnitTextError for a path it cannot hold: relative, with control characters,
// or with whitespace at either end.
QString pathValue(const QString& path);

} // namespace systemd
} // namespace tarnwick::platform
