#pragma once

#include "Platform/DesktopState/IdleSource.h"

#include <QString>
#include <memory>
#include <optional>

namespace tarnwick::platform {

// The X server's count of time since the last input (the screen-saver extension). Main thread only.
class X11IdleTime final : public IdleSource
{
public:
    // Empty name: the display named by $DISPLAY. The display is opened on the first question.
    explicit X11IdleTime(QString displayName = {});
    ~X11IdleTime() override;
    X11IdleTime(const X11IdleTime&) = delete;
    X11IdleTime& operator=(const X11IdleTime&) = delete;

    // Nothing when the display cannot be opened or lacks the extension; the display is not looked
    // for again after a failure.
    std::optional<double> seconds() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tarnwick::platform
