#pragma once

namespace tarnwick::FriendRules {

// Most friends a user can have; adding is allowed while the count is below it.
inline constexpr int maxFriends = 100;

} // namespace tarnwick::FriendRules
