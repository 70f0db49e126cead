/*
 * Holds the wording of the onboarding steps as compile-time constants, each pairing a lookup key
 * with its English text. OnboardingView picks among them by step and state, and either hands them
 * to labels and buttons as they are or resolves them first to fill in %1. A resolved text is a
 * plain string, which is why the view renders again when the language changes. Keys also matter to
 * the buttons: buildActions rebuilds them when the step, a button's key or the primary's enabled
 * state changes, so two different actions on one step need different keys.
 */
#pragma once

#include "TarnwickCore/Localization.h"

namespace tarnwick::OnboardingTexts {

// Short step names: the progress row's captions and the eyebrows.
inline constexpr LocalizedText accountLabel { "Mac", "onboarding.mac.account.label", "Account" };
inline constexpr LocalizedText howItWorksLabel { "Mac", "onboarding.mac.howItWorks.label", "How it works" };
inline constexpr LocalizedText distractionsLabel { "Mac", "onboarding.mac.distractions.label",
    "Distractions" };
inline constexpr LocalizedText exceptionsLabel { "Mac", "onboarding.mac.exceptions.label", "Exceptions" };
inline constexpr LocalizedText notificationsLabel { "Mac", "onboarding.mac.notifications.label",
    "Notifications" };
// Same English as enableOpenAtLogin, but a key of its own: this one names the step, the other is a
// button, and a translation may word them differently.
inline constexpr LocalizedText openAtLoginLabel { "Mac", "onboarding.mac.openAtLogin.label",
    "Open at login" };
inline constexpr LocalizedText progress { "Mac", "onboarding.mac.progress.accessibility",
    "Step %1 of %2: %3" };

// Written in capitals because eyebrowOf shows the first and last eyebrows as they stand; it
// upper-cases only the step label it puts into stepEyebrow.
inline constexpr LocalizedText welcomeEyebrow { "Mac", "onboarding.mac.welcome.eyebrow",
    "WELCOME TO TARNWICK" };
inline constexpr LocalizedText doneEyebrow { "Mac", "onboarding.mac.done.eyebrow", "ALL SET" };
// %1 is the step's position and %2 its label in capitals: position 2 with "How it works" gives
// "STEP 2 · HOW IT WORKS". Both are filled in one call, so a translation may swap them but must
// keep both.
inline constexpr LocalizedText stepEyebrow { "Mac", "onboarding.mac.step.eyebrow", "STEP %1 · %2" };

// Also what titleOf falls back to for a value outside its switch.
inline constexpr LocalizedText welcomeTitle { "Mac", "onboarding.mac.welcome.title",
    "Make room for what matters" };
inline constexpr LocalizedText accountTitle { "Mac", "onboarding.mac.account.title",
    "Bring your account along" };
// Replaces accountTitle as soon as the auth service reports a sign-in, even while the account step
// is showing; the view then cross-fades the texts in place.
inline constexpr LocalizedText accountSignedInTitle { "Mac", "onboarding.mac.account.signedIn.title",
    "You're signed in" };
inline constexpr LocalizedText howItWorksTitle { "Mac", "onboarding.mac.howItWorks.title",
    "Lock what distracts you" };
inline constexpr LocalizedText distractionsTitle { "Mac", "onboarding.mac.distractions.title",
    "What pulls you away?" };
inline constexpr LocalizedText exceptionsTitle { "Mac", "onboarding.mac.exceptions.title",
    "What should always stay open?" };
inline constexpr LocalizedText notificationsTitle { "Mac", "onboarding.mac.notifications.title",
    "Know when sessions start and end" };
inline constexpr LocalizedText openAtLoginTitle { "Mac", "onboarding.mac.openAtLogin.title",
    "Keep Tarnwick ready" };
inline constexpr LocalizedText doneTitle { "Mac", "onboarding.mac.done.title", "You're ready to lock in" };

// The welcome and done bodies stand alone, centred and at most 420 pixels wide; the other steps'
// bodies sit above a feature list or a picker.
inline constexpr LocalizedText welcomeBody { "Mac", "onboarding.mac.welcome.body",
    "Lock away distracting apps and websites on this computer, and build better habits one session at a "
    "time." };
inline constexpr LocalizedText doneBody { "Mac", "onboarding.mac.done.body",
    "Start a session from the window or the tray whenever you want to focus." };
inline constexpr LocalizedText distractionsBody { "Mac", "onboarding.mac.distractions.body",
    "Pick the apps and websites you'd like out of the way. They go in your Distractions group, which you "
    "can change any time in App groups." };
inline constexpr LocalizedText exceptionsBody { "Mac", "onboarding.mac.exceptions.body",
    "These stay open in every session, even strict ones. Handy for music, notes or calls. Tarnwick never "
    "blocks what your desktop needs, like its file manager and settings." };

// Shown only beside the Sign In button, so not once the user is signed in, nor where accounts are
// unavailable.
inline constexpr LocalizedText accountNote { "Mac", "onboarding.mac.account.noAccount",
    "New to Tarnwick? You can create an account from Sign In." };
// Stands under a Skip button and a disabled Continue while nothing is picked. The first pick
// removes Skip and puts pickedCount here instead.
inline constexpr LocalizedText distractionsNote { "Mac", "onboarding.mac.distractions.note",
    "Skip, and Distractions stays empty until you fill it in App groups." };
// Counts apps and websites together: 2 apps and 3 websites give "5 picked". When the number
// changes within a step, the view rolls the digits instead of swapping the text.
inline constexpr LocalizedText pickedCount { "Mac", "onboarding.mac.picker.count", "%1 picked" };
inline constexpr LocalizedText notificationsNote { "Mac", "onboarding.mac.notifications.note",
    "You can change this any time in Settings." };
inline constexpr LocalizedText openAtLoginNote { "Mac", "onboarding.mac.openAtLogin.note",
    "You can change this any time in Settings › General." };

inline constexpr LocalizedText letsGo { "Mac", "onboarding.mac.welcome.letsGo", "Let's go" };
// Offered only where accounts are available; otherwise the welcome page has letsGo alone.
inline constexpr LocalizedText haveAccount { "Mac", "onboarding.mac.welcome.haveAccount",
    "I already have an account" };
// Finishes onboarding before it opens the session start, while goHome just finishes.
inline constexpr LocalizedText startFirstSession { "Mac", "onboarding.mac.done.startSession",
    "Start my first session" };
inline constexpr LocalizedText goHome { "Mac", "onboarding.mac.done.goHome", "Go to Home" };
// A long label here is not cut: buildActions widens the button band beyond the content column when
// the buttons need more room.
inline constexpr LocalizedText withoutAccount { "Mac", "onboarding.mac.account.withoutAccount",
    "Continue without an account" };
// The main button while permission is undetermined. After a denial it becomes the secondary one,
// beside Continue.
inline constexpr LocalizedText enableNotifications { "Mac", "onboarding.mac.notifications.enable",
    "Turn on notifications" };
inline constexpr LocalizedText enableOpenAtLogin { "Mac", "onboarding.mac.openAtLogin.enable",
    "Open at login" };

// Step bodies.
inline constexpr LocalizedText accountBody { "Mac", "onboarding.mac.account.body",
    "Sign in with your Tarnwick account to bring your friends, lockers and progress to this computer. You "
    "can also use Tarnwick here without one." };
// %1 is the account's username. The text needs the account itself as well as the signed-in state;
// until both are there, accountBody stays.
inline constexpr LocalizedText accountSignedInBody { "Mac", "onboarding.mac.account.signedIn.body",
    "Signed in as %1. Everything you do on this computer is part of your account." };
// Each title and body pair fills one OnboardingFeature, title first. Both are LocalizedText, so
// swapping them would still compile.
inline constexpr LocalizedText accountFriendsTitle { "Mac", "onboarding.mac.account.friends.title",
    "Friends and lockers" };
inline constexpr LocalizedText accountFriendsBody { "Mac", "onboarding.mac.account.friends.body",
    "See when friends are in a session, and join your lockers." };
inline constexpr LocalizedText accountHistoryTitle { "Mac", "onboarding.mac.account.history.title",
    "One history" };
inline constexpr LocalizedText accountHistoryBody { "Mac", "onboarding.mac.account.history.body",
    "Sessions on this computer count towards your challenges and streak." };

inline constexpr LocalizedText howItWorksBody { "Mac", "onboarding.mac.howItWorks.body",
    "Start a session and pick an app group. Until it ends, Tarnwick keeps that group's apps and websites "
    "closed." };
inline constexpr LocalizedText howAppsTitle { "Mac", "onboarding.mac.howItWorks.apps.title",
    "Apps stay out of the way" };
inline constexpr LocalizedText howAppsBody { "Mac", "onboarding.mac.howItWorks.apps.body",
    "Blocked apps hide as soon as they open. In a strict session they quit." };
inline constexpr LocalizedText howSitesTitle { "Mac", "onboarding.mac.howItWorks.sites.title",
    "Websites close in your browser" };
inline constexpr LocalizedText howSitesBody { "Mac", "onboarding.mac.howItWorks.sites.body",
    "Add Tarnwick's browser extension so it can close blocked tabs. Without it, the whole browser is "
    "blocked during sessions." };
inline constexpr LocalizedText howExitTitle { "Mac", "onboarding.mac.howItWorks.exit.title",
    "A way out when you need it" };
inline constexpr LocalizedText howExitBody { "Mac", "onboarding.mac.howItWorks.exit.body",
    "Emergency exits end a strict session early when something can't wait." };

// From here to friendActivityBody the keys start with "notifications." instead of
// "onboarding.mac.", so a search for the onboarding prefix misses them.
inline constexpr LocalizedText notificationsBody { "Mac", "notifications.auth.subtitle",
    "Keep up to date with your sessions, schedules, friend activity, and updates from Tarnwick." };
inline constexpr LocalizedText sessionsRemindersTitle { "Mac", "notifications.auth.sessions.title",
    "Session Reminders" };
inline constexpr LocalizedText sessionsRemindersBody { "Mac", "notifications.auth.sessions.description",
    "Get notified when sessions are due and are about to end." };
inline constexpr LocalizedText friendActivityTitle { "Mac", "notifications.friendActivity",
    "Friend Activity" };
inline constexpr LocalizedText friendActivityBody { "Mac", "notifications.auth.friends.description",
    "Keep track of your friends' activity through lockers." };
// Needs both permission and a running notification service. While permission is undetermined the
// status line is hidden, so that case has no text.
inline constexpr LocalizedText notificationsOn { "Mac", "onboarding.mac.notifications.on",
    "Notifications are on for Tarnwick." };
// "Here" is the enableNotifications button, which the step keeps as its secondary action after a
// denial.
inline constexpr LocalizedText notificationsOff { "Mac", "onboarding.mac.notifications.off",
    "Notifications are off for Tarnwick. You can turn them on here or in Settings." };
// Permission is given but no service was found, so the status line shows as not on, although
// Continue is the only action left.
inline constexpr LocalizedText notificationsNoServer { "Mac", "onboarding.mac.notifications.noServer",
    "Notifications are on, but no notification service is running on this desktop, so none will show "
    "until one is." };

inline constexpr LocalizedText openAtLoginBody { "Mac", "onboarding.mac.openAtLogin.body",
    "Tarnwick lives in your tray, even when this window is closed. Let it open when you log in, so it's "
    "always there." };
// The keys of this pair say menuBar where the English says tray, so look them up by constant name.
inline constexpr LocalizedText trayTitle { "Mac", "onboarding.mac.openAtLogin.menuBar.title",
    "One click away" };
inline constexpr LocalizedText trayBody { "Mac", "onboarding.mac.openAtLogin.menuBar.body",
    "Start a session or see how long is left from the tray." };
inline constexpr LocalizedText limitsTitle { "Mac", "onboarding.mac.openAtLogin.limits.title",
    "Time limits keep count" };
inline constexpr LocalizedText limitsBody { "Mac", "onboarding.mac.openAtLogin.limits.body",
    "Tarnwick counts your time on limited apps while it's running." };
inline constexpr LocalizedText openAtLoginOn { "Mac", "onboarding.mac.openAtLogin.on",
    "Tarnwick opens when you log in." };
// Shown for the unknown state. A plain disabled state hides the line and leaves the enable button
// to speak for itself.
inline constexpr LocalizedText openAtLoginUnknown { "Mac", "onboarding.mac.openAtLogin.unknown",
    "Tarnwick can't tell whether this desktop opens it when you log in." };

// The picker step.
inline constexpr LocalizedText pickerApps { "Mac", "onboarding.mac.picker.apps", "Apps on this computer" };
// The Distractions and Exceptions steps share one picker body, so these words must suit both apps
// to block and apps to keep open.
inline constexpr LocalizedText pickerOtherApp { "Mac", "onboarding.mac.picker.otherApp", "Other app…" };
inline constexpr LocalizedText pickerWebsites { "Mac", "onboarding.mac.picker.websites", "Websites" };
inline constexpr LocalizedText pickerWebsitePlaceholder { "Mac", "onboarding.mac.picker.websitePlaceholder",
    "Add a website, like example.com" };
inline constexpr LocalizedText pickerAdd { "Mac", "onboarding.mac.picker.add", "Add" };
// Repeats the example.com of the placeholder; change the two together.
inline constexpr LocalizedText pickerWebsiteError { "Mac", "onboarding.mac.picker.websiteError",
    "That doesn't look like a website. Try something like example.com." };

} // namespace tarnwick::OnboardingTexts
