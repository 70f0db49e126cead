/*
 * Checks that the fake desktop state turns each listed event into exactly one signal of the same
 * name, and that it answers with the idle time a test has set, zero until then. A recorder
 * attached to the fake collects the names.
 */
#include "Platform/testing/FakeDesktopState.h"

#include "Platform/tests/DesktopState/EventRecorder.h"

#include <gtest/gtest.h>

using namespace tarnwick::platform;

TEST(FakeDesktopState, SendsEachEventAsItsSignalAndAnswersTheIdleTimeSet)
{
    using Event = FakeDesktopState::Event;
    FakeDesktopState state;
    tarnwick::test::EventRecorder recorder(state);
    const std::pair<Event, const char*> cases[] = {
        { Event::willSleep, "willSleep" },
        { Event::didWake, "didWake" },
        { Event::screenSaverStarted, "screenSaverStarted" },
        { Event::screenSaverStopped, "screenSaverStopped" },
        { Event::screenLocked, "screenLocked" },
        { Event::screenUnlocked, "screenUnlocked" },
        { Event::sessionResignedActive, "sessionResignedActive" },
        { Event::sessionBecameActive, "sessionBecameActive" },
    };
    for (const auto& [event, name] : cases) {
        // With the list emptied first, the joined names equal a single name unless a signal is
        // missing or an extra one was sent.
        recorder.events.clear();
        state.send(event);
        EXPECT_EQ(recorder.events.join(u' '), QLatin1String(name));
    }

    EXPECT_EQ(state.idleSeconds(), 0.0);
    state.setIdleSeconds(119.9);
    EXPECT_EQ(state.idleSeconds(), 119.9);
}
