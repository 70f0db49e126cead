/*
 * Holds the wording shown on the Home page: greetings, the cards for today's sessions, friends and
 * lockers, the offline notice and the request to enable notifications. Each constant carries a
 * lookup key with its English text and is not yet translated. Code that shows one calls resolve()
 * at that moment, so text already resolved stays in the old language until it is built again;
 * HomeViewModel refreshes on a language change for this reason. Texts with a %1 marker also need
 * arg() after resolve().
 */
#pragma once

#include "TarnwickCore/Localization.h"

namespace tarnwick::HomeTexts {

inline constexpr LocalizedText morning { "Mac", "home.greeting.morning", "Good morning" };
inline constexpr LocalizedText afternoon { "Mac", "home.greeting.afternoon", "Good afternoon" };
inline constexpr LocalizedText evening { "Mac", "home.greeting.evening", "Good evening" };
// The greetings with a name are whole sentences of their own, not the plain ones with a name
// appended, so a translation can put %1 where its grammar wants it. HomeViewModel::greeting uses
// this set only for a name that is not empty.
inline constexpr LocalizedText morningName { "Mac", "home.greeting.morning.name", "Good morning, %1" };
inline constexpr LocalizedText afternoonName { "Mac", "home.greeting.afternoon.name", "Good afternoon, %1" };
inline constexpr LocalizedText eveningName { "Mac", "home.greeting.evening.name", "Good evening, %1" };
inline constexpr LocalizedText greetingSubtitle { "Mac", "home.greeting.subtitle", "Keep on going!" };
inline constexpr LocalizedText guestTitle { "Mac", "home.signIn.card.title", "You're browsing as a guest" };
inline constexpr LocalizedText guestSubtitle { "Mac", "home.signIn.subtitle",
    "See your friends and lockers, and keep everything in step on your other devices." };
// The key ends in "title", yet this is the text of the link; the card's heading has the key
// home.signIn.card.title.
inline constexpr LocalizedText guestLink { "Mac", "home.signIn.title", "Sign in or register" };
inline constexpr LocalizedText todayTitle { "Mac", "home.today.title", "Today" };
// %1 takes a duration that is already formatted as text, not a bare number of minutes.
inline constexpr LocalizedText todayTotal { "Mac", "home.today.total", "%1 locked in" };
inline constexpr LocalizedText todayCardTitle { "Mac", "home.today.card.title", "Today's sessions" };
inline constexpr LocalizedText nextScheduleTitle { "Mac", "home.nextSchedule.title",
    "Next scheduled session" };
inline constexpr LocalizedText offlineTitle { "Mac", "home.offline.title", "You're offline" };
inline constexpr LocalizedText offlineSubtitle { "Mac", "home.offline.subtitle.noArticles",
    "Reconnect to see your friends and lockers." };
inline constexpr LocalizedText todayEmpty { "Mac", "home.today.empty", "No sessions yet today." };
inline constexpr LocalizedText friendsTitle { "Mac", "home.friends.title", "Your friends" };
inline constexpr LocalizedText lockersTitle { "Mac", "home.lockers.title", "Your lockers" };
inline constexpr LocalizedText friendsEmpty { "Mac", "home.friends.empty",
    "No friends yet. Add someone with their friend code, or send them your invite link." };
inline constexpr LocalizedText lockersEmpty { "Mac", "home.lockers.empty",
    "You're not in any lockers yet. Join one with an invite link, or make your own." };

// The keys from here on start with "notifications" instead of "home", so they are looked up apart
// from the page's other texts.
inline constexpr LocalizedText notificationsTitle { "Mac", "notifications.auth.title",
    "Enable Notifications" };
inline constexpr LocalizedText notificationsSubtitle { "Mac", "notifications.auth.subtitle",
    "Keep up to date with your sessions, schedules, friend activity, and updates from Tarnwick." };
inline constexpr LocalizedText notificationsEnable { "Mac", "notifications.auth.enable", "Enable" };
inline constexpr LocalizedText notificationsSessionsTitle { "Mac", "notifications.auth.sessions.title",
    "Session Reminders" };
inline constexpr LocalizedText notificationsSessionsBody { "Mac", "notifications.auth.sessions.description",
    "Get notified when sessions are due and are about to end." };
inline constexpr LocalizedText notificationsFriendsTitle { "Mac", "notifications.friendActivity",
    "Friend Activity" };
inline constexpr LocalizedText notificationsFriendsBody { "Mac", "notifications.auth.friends.description",
    "Keep track of your friends' activity through lockers." };
inline constexpr LocalizedText notificationsNoServer { "Mac", "notifications.auth.noServer",
    "Notifications are on, but no notification service is running on this desktop, so none will show "
    "until one is." };

} // namespace tarnwick::HomeTexts
