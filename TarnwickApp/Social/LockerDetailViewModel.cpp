/*
 * Shows one locker from what the locker service holds, falling back to the summary it was opened
 * with until the full locker is there. The service's change signal, a finished load and the user's
 * actions all end in refresh(), which rebuilds the state and announces it if it differs. The model
 * itself keeps just the open member's id, the busy flag and the last load error. Editing, leaving,
 * disbanding and removing are handed to popups.
 */
#include "TarnwickApp/Social/LockerDetailViewModel.h"

#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickApp/Social/LockerConfirmation.h"
#include "TarnwickApp/Social/SocialPopups.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Social/LockerError.h"
#include "TarnwickSocial/LockerInviteViewModel.h"
#include "TarnwickSocial/LockerService.h"
#include "TarnwickSocial/SocialErrorText.h"

#include <QPointer>
#include <algorithm>

namespace tarnwick {

LockerDetailViewModel::LockerDetailViewModel(
    LockerSummary summary, LockerService& lockerService, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_summary(std::move(summary))
    , m_lockerService(lockerService)
    , m_viewManager(viewManager)
{
    // Captured as a pointer to the service, so the invite model's callbacks do not depend on this
    // object.
    LockerService* service = &m_lockerService;
    m_invite = std::make_unique<LockerInviteViewModel>(
        m_summary.id, [service](QUuid id) { return service->fetchInviteCode(id); },
        [service](QUuid id) { return service->resetInviteCode(id); });
    connect(&m_lockerService, &LockerService::lockersChanged, this, &LockerDetailViewModel::refresh);
    // Assigned without a signal, as nobody can be connected yet.
    m_state = makeState();
}

LockerDetailViewModel::~LockerDetailViewModel() = default;

// Puts members with a latest session first. The sort is stable, so A (none), B (session), C
// (none), D (session) becomes B, D, A, C, with the service's order kept inside both groups.
std::vector<LockerMember> LockerDetailViewModel::members() const
{
    const std::optional<Locker> locker = m_lockerService.findLocker(m_summary.id);
    if (!locker)
        return {};
    std::vector<LockerMember> members = locker->members;
    std::stable_sort(members.begin(), members.end(), [](const LockerMember& a, const LockerMember& b) {
        return a.latestSession().has_value() && !b.latestSession().has_value();
    });
    return members;
}

// Needs the loaded locker and admin rights, and refuses the user's own id. If the locker has no
// entry for the user, an admin may remove any id.
bool LockerDetailViewModel::canRemoveMember(const QUuid& memberId) const
{
    const std::optional<Locker> locker = m_lockerService.findLocker(m_summary.id);
    if (!locker || !locker->isSelfAdmin())
        return false;
    const std::optional<LockerMember> self = locker->selfMember();
    return !self || self->id != memberId;
}

// A held locker wins over a load error, so a failed reload leaves the sections on screen. With
// neither a locker nor an error, the body keeps its default.
LockerDetailViewModel::State LockerDetailViewModel::makeState() const
{
    State state;
    const std::optional<Locker> locker = m_lockerService.findLocker(m_summary.id);
    state.name = locker ? locker->name : m_summary.name;
    state.description = locker ? locker->description : m_summary.description;
    state.isSelfAdmin = locker ? locker->isSelfAdmin() : m_summary.isSelfAdmin;
    state.isLoaded = locker.has_value();
    state.isUpdating = m_isUpdating;
    if (locker) {
        state.body = Body::sections;
        state.members = members();
        state.invites = locker->invites;
        // The open member is looked up by id each time, so the detail shows current data. Once the
        // member has left the locker, the state has no open member and the page falls back by
        // itself.
        if (m_openMemberId) {
            const auto found = std::find_if(locker->members.begin(), locker->members.end(),
                [&](const LockerMember& member) { return member.id == *m_openMemberId; });
            if (found != locker->members.end()) {
                state.openMember = *found;
                state.canRemoveOpenMember = canRemoveMember(found->id);
            }
        }
    } else if (m_loadingError) {
        state.body = Body::error;
        state.errorText = errorDescription(m_loadingError);
    }
    return state;
}

void LockerDetailViewModel::refresh()
{
    State next = makeState();
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged(m_state);
}

// Asks the service to fetch the locker; the data comes back through findLocker(), not through the
// result here. A cancelled load changes nothing, including an earlier error.
QCoro::Task<> LockerDetailViewModel::load()
{
    QPointer<LockerDetailViewModel> self(this);
    std::exception_ptr failure;
    try {
        co_await m_lockerService.fetchLocker(m_summary.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || isCancellationError(failure))
        co_return;
    if (failure) {
        // Rethrown to learn its type. Errors other than notInLocker fall through and are stored
        // below.
        try {
            std::rethrow_exception(failure);
        } catch (const LockerError& error) {
            if (error.kind() == LockerError::Kind::notInLocker) {
                // The service has dropped the locker: the list no longer shows it.
                m_viewManager.showDetail({});
                // Leaves without touching the model again, as closing the detail may have
                // destroyed it.
                co_return;
            }
        } catch (...) { }
    }
    // Null after a success, which clears the error of an earlier load.
    m_loadingError = failure;
    refresh();
}

void LockerDetailViewModel::reload()
{
    load();
}

// Shared by approving and declining. The page is marked as updating for the length of the call,
// and the view manager is kept in a local because the failure sheet may be due after this model is
// gone.
QCoro::Task<> LockerDetailViewModel::answer(QUuid userId, bool approve)
{
    const std::optional<Locker> locker = m_lockerService.findLocker(m_summary.id);
    if (!locker)
        co_return;
    QPointer<LockerDetailViewModel> self(this);
    ViewManager* viewManager = &m_viewManager;
    m_isUpdating = true;
    refresh();
    // Lives in the coroutine's frame, so it stays valid throughout the awaited call.
    const ModifyLockerInviteDto record { locker->id, userId };
    std::exception_ptr failure;
    try {
        if (approve)
            co_await m_lockerService.approveJoinRequest(record);
        else
            co_await m_lockerService.declineJoinRequest(record);
    } catch (...) {
        failure = std::current_exception();
    }
    // The sheet shows even when the page has closed meanwhile: the answer was the user's.
    if (failure && !isCancellationError(failure))
        viewManager->present(AppPopup::errorSheet(failure), true);
    if (!self)
        co_return;
    // Reset after success, failure and cancellation alike, so the page cannot stay marked as
    // updating.
    m_isUpdating = false;
    refresh();
}

QCoro::Task<> LockerDetailViewModel::approveJoinRequest(QUuid userId)
{
    return answer(userId, true);
}

QCoro::Task<> LockerDetailViewModel::declineJoinRequest(QUuid userId)
{
    return answer(userId, false);
}

// The id is copied into the coroutine's by-value parameter, so the caller's reference need not
// last until the answer is done. answer() catches the service call's errors, so the task can be
// dropped.
void LockerDetailViewModel::approve(const QUuid& userId)
{
    approveJoinRequest(userId);
}

void LockerDetailViewModel::decline(const QUuid& userId)
{
    declineJoinRequest(userId);
}

void LockerDetailViewModel::openMember(const QUuid& memberId)
{
    m_openMemberId = memberId;
    refresh();
}

void LockerDetailViewModel::closeMember()
{
    m_openMemberId.reset();
    refresh();
}

void LockerDetailViewModel::back()
{
    m_viewManager.showDetail({});
}

// Editing needs the full locker, so nothing opens while just the summary is known.
void LockerDetailViewModel::presentEdit()
{
    if (const std::optional<Locker> locker = m_lockerService.findLocker(m_summary.id))
        m_viewManager.present(SocialPopups::editLocker(*locker), true);
}

// The admin role is read from the service at the time of the click: an admin is offered
// disbanding, everyone else leaving. Nothing happens before the locker is loaded.
void LockerDetailViewModel::presentLeaveOrDisband()
{
    const std::optional<Locker> locker = m_lockerService.findLocker(m_summary.id);
    if (!locker)
        return;
    const LockerConfirmation confirmation = locker->isSelfAdmin()
        ? LockerConfirmation::disband(m_summary.id, m_state.name)
        : LockerConfirmation::leave(m_summary.id, m_state.name);
    m_viewManager.present(SocialPopups::confirmLocker(confirmation), true);
}

void LockerDetailViewModel::presentRemoveOpenMember()
{
    // Relies on the state last built, where the right to remove is set just for an open member who
    // was found in the locker.
    if (!m_state.openMember || !m_state.canRemoveOpenMember)
        return;
    m_viewManager.present(SocialPopups::confirmLocker(LockerConfirmation::removeMember(
                              m_summary.id, m_state.name, *m_state.openMember)),
        true);
}

} // namespace tarnwick
