#pragma once

#include <QString>

namespace tarnwick {

// A picture named by the shell's value types: an icon of the design module's catalogue, or one of the
// application's own images. Screens turn it into a pixmap.
struct ShellImage
{
    enum class Source
    {
        designIcon,
        appImage
    };

    Source source = Source::designIcon;
    QString name;

    bool operator==(const ShellImage&) const = default;
};

} // namespace tarnwick
