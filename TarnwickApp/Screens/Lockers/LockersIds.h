/*
 * Gives the widgets of the lockers screens fixed object names, kept in one place so that the code
 * setting a name and the code looking it up share a constant. The strings are matched exactly and
 * are not shown to the user or translated. Each constant is an inline variable, so all source
 * files that include the header share one object.
 */
#pragma once

#include <QString>

// The object names of the lockers screens, for tests and accessibility.
namespace tarnwick::LockersIds {

// The list page. Constants as short as `page` or `loading` are meant to be read with their
// namespace in front; a using-directive would let them clash with local names.
inline const QString page = QStringLiteral("lockersPage");
inline const QString createButton = QStringLiteral("lockersCreate");
inline const QString joinButton = QStringLiteral("lockersJoin");
inline const QString signInButton = QStringLiteral("lockersSignIn");
inline const QString signedOutCard = QStringLiteral("lockersSignedOut");
inline const QString localOnlyCard = QStringLiteral("lockersLocalOnly");
inline const QString loading = QStringLiteral("lockersLoading");
inline const QString errorState = QStringLiteral("lockersError");
inline const QString errorText = QStringLiteral("lockersErrorText");
inline const QString retryButton = QStringLiteral("lockersRetry");
inline const QString listCard = QStringLiteral("lockersList");
inline const QString emptyRow = QStringLiteral("lockersEmpty");
// A name for a row says what kind of widget it is, not which locker it stands for. Where several
// rows carry the same name, findChild() gives just one of them, and findChildren() gives the lot.
inline const QString lockerRow = QStringLiteral("lockerRow");
inline const QString rowName = QStringLiteral("lockerRowName");
inline const QString requestCount = QStringLiteral("lockerRequestCount");

// A locker's own page. Its parts begin with "lockerDetail", which keeps detailName apart from
// rowName, the name in a list row.
inline const QString detail = QStringLiteral("lockerDetail");
inline const QString detailBack = QStringLiteral("lockerDetailBack");
inline const QString detailEdit = QStringLiteral("lockerDetailEdit");
inline const QString detailName = QStringLiteral("lockerDetailName");
inline const QString detailDescription = QStringLiteral("lockerDetailDescription");
inline const QString detailSpinner = QStringLiteral("lockerDetailSpinner");
inline const QString detailError = QStringLiteral("lockerDetailError");
inline const QString detailRetry = QStringLiteral("lockerDetailRetry");
inline const QString requestsCard = QStringLiteral("lockerRequests");
inline const QString requestsEmpty = QStringLiteral("lockerRequestsEmpty");
inline const QString requestRow = QStringLiteral("lockerRequestRow");
inline const QString approveButton = QStringLiteral("lockerRequestApprove");
inline const QString declineButton = QStringLiteral("lockerRequestDecline");
inline const QString membersCard = QStringLiteral("lockerMembers");
inline const QString memberRow = QStringLiteral("lockerMemberRow");
inline const QString memberName = QStringLiteral("lockerMemberName");
inline const QString memberStatus = QStringLiteral("lockerMemberStatus");
inline const QString leaveButton = QStringLiteral("lockerLeave");
inline const QString disbandButton = QStringLiteral("lockerDisband");

// One member's detail. memberDetailName is "lockerMemberDetailName", while memberName in the group
// above is "lockerMemberName"; swapping the two constants still compiles but finds a different
// widget.
inline const QString memberDetail = QStringLiteral("lockerMemberDetail");
inline const QString memberBack = QStringLiteral("lockerMemberBack");
inline const QString memberDetailName = QStringLiteral("lockerMemberDetailName");
inline const QString memberAdminPill = QStringLiteral("lockerMemberAdmin");
inline const QString memberNoSessions = QStringLiteral("lockerMemberNoSessions");
inline const QString memberSession = QStringLiteral("lockerMemberSession");
inline const QString memberRemove = QStringLiteral("lockerMemberRemove");

// The invite card sets these. It builds a new body at each redraw, so a row or button found by
// name is soon replaced: look it up again after a state change instead of keeping the pointer.
// invitePlaceholders, inviteError and the code and link rows belong to different bodies and don't
// appear together in a fresh one.
inline const QString inviteCard = QStringLiteral("lockerInviteCard");
inline const QString invitePlaceholders = QStringLiteral("lockerInvitePlaceholders");
inline const QString inviteError = QStringLiteral("lockerInviteError");
inline const QString inviteCode = QStringLiteral("lockerInviteCode");
inline const QString inviteLink = QStringLiteral("lockerInviteLink");
inline const QString copyCode = QStringLiteral("lockerInviteCopyCode");
inline const QString copyLink = QStringLiteral("lockerInviteCopyLink");
inline const QString resetCode = QStringLiteral("lockerInviteReset");
inline const QString resetSubtitle = QStringLiteral("lockerInviteResetSubtitle");
// This popup is a child of the window, so a search that starts at the invite card misses it; start
// at the window. Its value is also the beginning of "lockerInviteResetConfirmButton", the name of
// the button inside, so a search by prefix would match both.
inline const QString resetConfirm = QStringLiteral("lockerInviteResetConfirm");

inline const QString confirmPopup = QStringLiteral("lockerConfirm");

// Popup names put the verb first: createConfirm is "createLockerConfirm", whereas createButton on
// the list page is "lockersCreate".
inline const QString createPopup = QStringLiteral("createLockerPopup");
inline const QString createName = QStringLiteral("createLockerName");
inline const QString createDescription = QStringLiteral("createLockerDescription");
inline const QString createConfirm = QStringLiteral("createLockerConfirm");
inline const QString createCancel = QStringLiteral("createLockerCancel");
inline const QString createClose = QStringLiteral("createLockerClose");
inline const QString createTryAgain = QStringLiteral("createLockerTryAgain");
inline const QString createOpen = QStringLiteral("createLockerOpen");
inline const QString createMessage = QStringLiteral("createLockerMessage");

// The edit popup has its own field names, as LockerFormFields::make takes them from its caller and
// the create form would otherwise be indistinguishable.
inline const QString editPopup = QStringLiteral("editLockerPopup");
inline const QString editName = QStringLiteral("editLockerName");
inline const QString editDescription = QStringLiteral("editLockerDescription");
inline const QString editSave = QStringLiteral("editLockerSave");
inline const QString editCancel = QStringLiteral("editLockerCancel");

// The join popup follows the same pattern, with "joinLocker" in front.
inline const QString joinPopup = QStringLiteral("joinLockerPopup");
inline const QString joinField = QStringLiteral("joinLockerField");
inline const QString joinInvalid = QStringLiteral("joinLockerInvalid");
inline const QString joinFind = QStringLiteral("joinLockerFind");
inline const QString joinClose = QStringLiteral("joinLockerClose");
inline const QString joinPreviewName = QStringLiteral("joinLockerPreviewName");
inline const QString joinSend = QStringLiteral("joinLockerSend");
inline const QString joinMessage = QStringLiteral("joinLockerMessage");
inline const QString joinTryAnother = QStringLiteral("joinLockerTryAnother");

} // namespace tarnwick::LockersIds
