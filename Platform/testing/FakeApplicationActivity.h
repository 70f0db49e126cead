#pragma once

#include "Platform/AppActivity/ApplicationActivity.h"

namespace tarnwick::platform {

// Activity changes played by the test.
class FakeApplicationActivity final : public ApplicationActivity
{
    Q_OBJECT

public:
    using ApplicationActivity::ApplicationActivity;
    void becomeActive() { Q_EMIT becameActive(); }
    void resignActive() { Q_EMIT resignedActive(); }
};

} // namespace tarnwick::platform
