#pragma once

#include "Platform/Notifications/NotificationSettingsLink.h"

namespace tarnwick::platform::testing {

// A desktop whose notification settings are known or not; counts the times they were opened.
class FakeNotificationSettingsLink final : public NotificationSettingsLink
{
public:
    explicit FakeNotificationSettingsLink(bool known = true)
        : known(known)
    { }
    bool isKnown() const override { return known; }
    bool open() override
    {
        opened += known ? 1 : 0;
        return known;
    }

    bool known;
    int opened = 0;
};

} // namespace tarnwick::platform::testing
