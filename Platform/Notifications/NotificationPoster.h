#pragma once

#include "Platform/Notifications/NotificationCenter.h"

namespace tarnwick::platform {

// Shows a notification now.
class NotificationPoster
{
public:
    virtual ~NotificationPoster() = default;
    virtual void post(const NotificationRequest& request) = 0;
};

} // namespace tarnwick::platform
