/*
 * Gives the account screen tests one sample world with its account parts under short names. The
 * references bind to parts of world, so world must stay declared before them.
 */
#pragma once

#include "TarnwickApp/Account/AuthService.h"
#include "TarnwickApp/testing/SampleWorld.h"
#include "TestSupport/TestSupport.h"

#include <gtest/gtest.h>

namespace tarnwick::accountscreens {

using fakes::accountOf;
using fakes::aliceId;
using fakes::bobId;

// The sample world's auth service over the fake backend.
class AuthServiceHarness : public ::testing::Test
{
protected:
    void signInAs(const QUuid& id) { rig.signInAs(id); }

    fakes::SampleWorld world;
    fakes::AuthServiceRig& rig = world.account;
    fakes::HoldingAuthRepository& auth = rig.auth;
    testing::FakeUserRepository& users = rig.users;
    fakes::RecordingTracker& tracker = rig.tracker;
    // Refers to the owning pointer, not to the service, so it follows a replacement.
    std::unique_ptr<AuthService>& service = rig.service;
};

} // namespace tarnwick::accountscreens
