/*
 * Defines the shared button titles as compile-time constants, so that screens using the same title
 * share one key and one translation. A constant holds the string table, the key and the English
 * wording, but no translated text, so it has to be resolved where it is shown. The list returned
 * by all() is kept separately and must be extended along with the constants.
 */
#pragma once

#include "TarnwickCore/Localization.h"

#include <vector>

namespace tarnwick {

// The button titles that recur across screens, in the design module's string table.
namespace ButtonLabels {

// The key is "common.button." followed by the constant's name, a pattern the constants below keep.
// Being inline, the constant is one object shared by all the sources that include it.
inline constexpr LocalizedText addFriend { "Design", "common.button.addFriend", "Add Friend" };
inline constexpr LocalizedText allowAccess { "Design", "common.button.allowAccess", "Allow Access" };
inline constexpr LocalizedText back { "Design", "common.button.back", "Back" };
inline constexpr LocalizedText cancel { "Design", "common.button.cancel", "Cancel" };
inline constexpr LocalizedText change { "Design", "common.button.change", "Change" };
inline constexpr LocalizedText close { "Design", "common.button.close", "Close" };
inline constexpr LocalizedText confirm { "Design", "common.button.confirm", "Confirm" };
// The underscore is there because continue is a C++ keyword; the key goes without it.
inline constexpr LocalizedText continue_ { "Design", "common.button.continue", "Continue" };
inline constexpr LocalizedText copy { "Design", "common.button.copy", "Copy" };
// Another keyword, so the name takes an underscore and the key does not.
inline constexpr LocalizedText delete_ { "Design", "common.button.delete", "Delete" };
inline constexpr LocalizedText done { "Design", "common.button.done", "Done" };
inline constexpr LocalizedText emergencyExit { "Design", "common.button.emergencyExit", "Emergency Exit" };
inline constexpr LocalizedText enable { "Design", "common.button.enable", "Enable" };
// Has a key apart from endSession, so the two can be worded and translated independently.
inline constexpr LocalizedText endEarly { "Design", "common.button.endEarly", "End Early" };
inline constexpr LocalizedText endSession { "Design", "common.button.endSession", "End Session" };
inline constexpr LocalizedText find { "Design", "common.button.find", "Find" };
inline constexpr LocalizedText finish { "Design", "common.button.finish", "Finish" };
inline constexpr LocalizedText getStarted { "Design", "common.button.getStarted", "Get Started" };
inline constexpr LocalizedText gotIt { "Design", "common.button.gotIt", "Got It" };
inline constexpr LocalizedText joinLocker { "Design", "common.button.joinLocker", "Join Locker" };
inline constexpr LocalizedText keepGoing { "Design", "common.button.keepGoing", "Keep Going" };
inline constexpr LocalizedText later { "Design", "common.button.later", "Later" };
inline constexpr LocalizedText newAppGroup { "Design", "common.button.newAppGroup", "New App Group" };
inline constexpr LocalizedText newSchedule { "Design", "common.button.newSchedule", "New Schedule" };
inline constexpr LocalizedText next { "Design", "common.button.next", "Next" };
// The wording differs from the name and key: the English text can change while the key, which
// translations are found by, stays the same.
inline constexpr LocalizedText notNow { "Design", "common.button.notNow", "Not Right Now" };
inline constexpr LocalizedText openSystemSettings { "Design", "common.button.openSystemSettings",
    "Open System Settings" };
// register is still a reserved word in C++, hence the underscore, which again is left out of the
// key.
inline constexpr LocalizedText register_ { "Design", "common.button.register", "Register" };
inline constexpr LocalizedText remove { "Design", "common.button.remove", "Remove" };
inline constexpr LocalizedText retry { "Design", "common.button.retry", "Retry" };
inline constexpr LocalizedText save { "Design", "common.button.save", "Save" };
inline constexpr LocalizedText scan { "Design", "common.button.scan", "Scan" };
inline constexpr LocalizedText seeAll { "Design", "common.button.seeAll", "See all" };
inline constexpr LocalizedText sendLink { "Design", "common.button.sendLink", "Send Link" };
// A title of its own and not built from later, because joining translated fragments would fail in
// languages with another word order.
inline constexpr LocalizedText setUpLater { "Design", "common.button.setUpLater", "Set Up Later" };
inline constexpr LocalizedText setUpNow { "Design", "common.button.setUpNow", "Set Up Now" };
inline constexpr LocalizedText signIn { "Design", "common.button.signIn", "Sign In" };
inline constexpr LocalizedText signOut { "Design", "common.button.signOut", "Sign Out" };
inline constexpr LocalizedText skip { "Design", "common.button.skip", "Skip" };
inline constexpr LocalizedText startSession { "Design", "common.button.startSession", "Start Session" };
// Close in meaning to retry but with its own key, so changing one leaves the other as it is.
inline constexpr LocalizedText tryAgain { "Design", "common.button.tryAgain", "Try Again" };
inline constexpr LocalizedText tryAnotherCode { "Design", "common.button.tryAnotherCode",
    "Try Another Code" };
inline constexpr LocalizedText unlock { "Design", "common.button.unlock", "Unlock" };

// All 43, in alphabetical order of their names.
const std::vector<LocalizedText>& all();

} // namespace ButtonLabels
} // namespace tarnwick
