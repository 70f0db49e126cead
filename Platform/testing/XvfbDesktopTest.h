#pragma once

#include "Platform/testing/XvfbDesktop.h"
#include "TestSupport/TestSupport.h"

#include <memory>

namespace tarnwick::platform {

// A test with a private desktop of its own, started before each test and skipped where no X server
// can run. A fixture that adds to SetUp calls this one first and returns when it skipped or failed;
// one that adds to TearDown lets go of the display before calling this one.
class XvfbDesktopTest : public test::TempDirTest
{
protected:
    void SetUp() override
    {
        desktop = std::make_unique<XvfbDesktop>(path(QStringLiteral("home")));
        switch (desktop->start(windowManager)) {
        case XvfbDesktop::Availability::ready:
            break;
        case XvfbDesktop::Availability::unavailable:
            GTEST_SKIP() << qPrintable(desktop->message());
        case XvfbDesktop::Availability::failed:
            FAIL() << qPrintable(desktop->message());
        }
    }

    void TearDown() override { desktop.reset(); }

    // Whether the derived SetUp should go on.
    bool desktopReady() const { return !IsSkipped() && !HasFatalFailure(); }

    std::unique_ptr<XvfbDesktop> desktop;
    // Set before SetUp by a fixture that manages the windows itself.
    XvfbDesktop::WindowManager windowManager = XvfbDesktop::WindowManager::openbox;
};

} // namespace tarnwick::platform
