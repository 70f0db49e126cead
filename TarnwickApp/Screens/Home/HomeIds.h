/*
 * Holds the object names given to Home's widgets, kept in one place so that code naming a widget
 * and code looking it up use the same string.
 */
#pragma once

namespace tarnwick::HomeIds {

inline constexpr auto homePage = "home-page";
inline constexpr auto guestCard = "home-guest-card";
inline constexpr auto greetingBanner = "home-greeting-banner";
inline constexpr auto startSessionButton = "home-start-session";
inline constexpr auto newAppGroupButton = "home-new-app-group";
inline constexpr auto todayTotal = "home-today-total";
inline constexpr auto todaySeeAll = "home-today-see-all";
inline constexpr auto todayCard = "home-today-card";
inline constexpr auto todayEmptyStart = "home-today-empty-start";
inline constexpr auto offlineBanner = "home-offline-banner";
inline constexpr auto nextSchedule = "home-next-schedule";
inline constexpr auto addFriendButton = "home-add-friend";
inline constexpr auto joinLockerButton = "home-join-locker";
inline constexpr auto socialColumn = "home-social";
inline constexpr auto friendsCard = "home-friends";
inline constexpr auto friendsBadge = "home-friends-badge";
// HomePageView finds this button and its lockers counterpart by name to connect their clicks, so
// each of the two names must stay unique inside the social column and must be set before that
// lookup.
inline constexpr auto friendsSeeAll = "home-friends-see-all";
inline constexpr auto lockersCard = "home-lockers";
inline constexpr auto lockersBadge = "home-lockers-badge";
inline constexpr auto lockersSeeAll = "home-lockers-see-all";

} // namespace tarnwick::HomeIds
