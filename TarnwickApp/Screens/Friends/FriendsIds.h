/*
 * Holds the object names that the friends page, its rows and cards, and the add and invite popups
 * give their widgets, so that a lookup by name and the widget share one constant. The values are
 * flat strings with no tie to the widget tree, so two equal ones would make a lookup ambiguous.
 * Each constant is an inline variable, which gives the whole program one object however many
 * sources include it. They are built at start-up, so code that runs while other globals are still
 * being initialised should not read them.
 */
#pragma once

#include <QString>

// The object names of the friends screens, for tests and accessibility.
namespace tarnwick::FriendsIds {

inline const QString page = QStringLiteral("friendsPage");
inline const QString addFriendButton = QStringLiteral("friendsAddFriend");
inline const QString inviteButton = QStringLiteral("friendsInvite");
// The names from here to retryButton go to the shared social frame through frameParts(), not to
// widgets that the page builds itself.
inline const QString signInButton = QStringLiteral("friendsSignIn");
inline const QString signedOutCard = QStringLiteral("friendsSignedOut");
inline const QString localOnlyCard = QStringLiteral("friendsLocalOnly");
inline const QString loading = QStringLiteral("friendsLoading");
inline const QString errorState = QStringLiteral("friendsError");
inline const QString errorText = QStringLiteral("friendsErrorText");
inline const QString retryButton = QStringLiteral("friendsRetry");
// The page shows one body at a time, but a replaced body lives on hidden until the event loop
// deletes it. A lookup made straight after a state change can therefore find two widgets with this
// name.
inline const QString list = QStringLiteral("friendsList");
// Takes the place of the heading and the cards when there are no friends; the content around it
// keeps the name in list.
inline const QString emptyFriends = QStringLiteral("friendsEmpty");
inline const QString friendCard = QStringLiteral("friendCard");
inline const QString friendCardName = QStringLiteral("friendCardName");
inline const QString friendCardStatus = QStringLiteral("friendCardStatus");
inline const QString friendRing = QStringLiteral("friendRing");
inline const QString requestsCard = QStringLiteral("friendsRequests");
inline const QString requestsEmpty = QStringLiteral("friendsRequestsEmpty");
inline const QString requestRow = QStringLiteral("friendRequestRow");
inline const QString requestName = QStringLiteral("friendRequestName");
inline const QString acceptButton = QStringLiteral("friendRequestAccept");
inline const QString declineButton = QStringLiteral("friendRequestDecline");
inline const QString detail = QStringLiteral("friendDetail");
inline const QString detailBack = QStringLiteral("friendDetailBack");
inline const QString detailRemove = QStringLiteral("friendDetailRemove");
inline const QString detailName = QStringLiteral("friendDetailName");
// Present only for a friend without sessions; otherwise the session cards stand in its place.
inline const QString detailNoSessions = QStringLiteral("friendDetailNoSessions");
// A session card and its parts.
inline const QString sessionCard = QStringLiteral("friendSessionCard");
inline const QString sessionItemPill = QStringLiteral("friendSessionItem");
inline const QString sessionAppLockPill = QStringLiteral("friendSessionAppLock");
inline const QString sessionAppLockUnavailable = QStringLiteral("friendSessionAppLockUnavailable");
inline const QString sessionActivityPill = QStringLiteral("friendSessionActivity");
inline const QString sessionGoalPill = QStringLiteral("friendSessionGoal");
inline const QString sessionDateRange = QStringLiteral("friendSessionDateRange");
inline const QString sessionGoalHit = QStringLiteral("friendSessionGoalHit");
inline const QString sessionTimer = QStringLiteral("friendSessionTimer");
// The status pill of a session of today.
inline const QString statusPill = QStringLiteral("friendSessionStatusPill");
inline const QString statusPillIcon = QStringLiteral("friendSessionStatusPillIcon");
inline const QString statusPillLabel = QStringLiteral("friendSessionStatusPillLabel");
inline const QString statusPillLength = QStringLiteral("friendSessionStatusPillLength");

} // namespace tarnwick::FriendsIds

namespace tarnwick::FriendsIds {

inline const QString addFriendPopup = QStringLiteral("addFriendPopup");
inline const QString addFriendField = QStringLiteral("addFriendField");
inline const QString addFriendInvalid = QStringLiteral("addFriendInvalid");
inline const QString addFriendFind = QStringLiteral("addFriendFind");
inline const QString addFriendClose = QStringLiteral("addFriendClose");
inline const QString addFriendSend = QStringLiteral("addFriendSend");
inline const QString addFriendTryAnother = QStringLiteral("addFriendTryAnother");
inline const QString addFriendMessage = QStringLiteral("addFriendMessage");
inline const QString addFriendName = QStringLiteral("addFriendName");

} // namespace tarnwick::FriendsIds

namespace tarnwick::FriendsIds {

// The popup and the page's side column each build a FriendInviteCardView, so a lookup of the
// card's parts should start from this widget or from the page to reach the right one.
inline const QString invitePopup = QStringLiteral("inviteFriendPopup");
inline const QString inviteDone = QStringLiteral("inviteFriendDone");
// The invite card on the page.
inline const QString inviteCard = QStringLiteral("friendsInviteCard");
inline const QString inviteCardLoading = QStringLiteral("friendsInviteCardLoading");
inline const QString inviteCardError = QStringLiteral("friendsInviteCardError");
inline const QString inviteCardCodeRow = QStringLiteral("friendsInviteCardCodeRow");
inline const QString inviteCardLinkRow = QStringLiteral("friendsInviteCardLinkRow");
inline const QString inviteCardCopyCode = QStringLiteral("friendsInviteCardCopyCode");
inline const QString inviteCardCopyLink = QStringLiteral("friendsInviteCardCopyLink");

} // namespace tarnwick::FriendsIds
