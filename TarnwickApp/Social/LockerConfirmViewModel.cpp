/*
 * Asks for one locker action and carries it out through the locker service. The kind of the
 * confirmation picks the texts and the service call, and also what closes afterwards. The working
 * flag spans the call: it blocks a second run and a cancel in the meantime. The view manager must
 * outlive a running action, since the result is reported to it even if this model is gone.
 */
#include "TarnwickApp/Social/LockerConfirmViewModel.h"

#include "TarnwickApp/Shell/ViewManager.h"
#include "TarnwickCore/DetailedError.h"
#include "TarnwickCore/Localization.h"
#include "TarnwickSocial/LockerService.h"

#include <QPointer>

namespace tarnwick {

LockerConfirmViewModel::LockerConfirmViewModel(
    LockerConfirmation confirmation, LockerService& lockerService, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_lockerService(lockerService)
    , m_viewManager(viewManager)
    , m_state { std::move(confirmation), false }
{ }

QString LockerConfirmViewModel::title() const
{
    const LockerConfirmation& confirmation = m_state.confirmation;
    // Names are filled in as arguments, so their own text is never read as a placeholder.
    switch (confirmation.kind) {
    case LockerConfirmation::Kind::leave:
        return localized("Mac", "lockers.confirm.leave.title", "Leave %1?").arg(confirmation.lockerName);
    case LockerConfirmation::Kind::disband:
        return localized("Mac", "lockers.confirm.disband.title", "Disband %1?").arg(confirmation.lockerName);
    case LockerConfirmation::Kind::removeMember:
        // The two-argument arg() fills both places in one pass. With chained calls, a member named
        // "a%2" would have the locker's name put into their own.
        return localized("Mac", "lockers.confirm.remove.title", "Remove %1 from %2?")
            .arg(confirmation.member ? confirmation.member->username : QString(), confirmation.lockerName);
    }
    // Reached for a value outside the enum; leaving out a default lets the compiler warn when a
    // new kind is not handled.
    return {};
}

QString LockerConfirmViewModel::subtitle() const
{
    switch (m_state.confirmation.kind) {
    case LockerConfirmation::Kind::leave:
        return localized("Mac", "lockers.confirm.leave.subtitle",
            "You'll stop seeing the members' sessions. You can ask to join again with an invite link.");
    case LockerConfirmation::Kind::disband:
        return localized("Mac", "lockers.confirm.disband.subtitle",
            "The locker will be deleted for every member. This can't be undone.");
    case LockerConfirmation::Kind::removeMember:
        return localized(
            "Mac", "lockers.confirm.remove.subtitle", "They can ask to join again with the invite link.");
    }
    return {};
}

QString LockerConfirmViewModel::confirmText() const
{
    switch (m_state.confirmation.kind) {
    case LockerConfirmation::Kind::leave:
        return localized("Mac", "lockers.confirm.leave.button", "Leave");
    case LockerConfirmation::Kind::disband:
        return localized("Mac", "lockers.confirm.disband.button", "Disband");
    case LockerConfirmation::Kind::removeMember:
        return localized("Design", "common.button.remove", "Remove");
    }
    return {};
}

void LockerConfirmViewModel::setWorking(bool working)
{
    if (m_state.isWorking == working)
        return;
    m_state.isWorking = working;
    Q_EMIT stateChanged(m_state);
}

// Runs the action at most once at a time. Whatever is needed after the wait is copied into locals
// first, because the popup can be closed and this model destroyed while the service works.
QCoro::Task<> LockerConfirmViewModel::run()
{
    if (m_state.isWorking)
        co_return;
    QPointer<LockerConfirmViewModel> self(this);
    ViewManager* viewManager = &m_viewManager;
    const LockerConfirmation confirmation = m_state.confirmation;
    // Set before the first suspension, so a second confirm already finds the model busy.
    setWorking(true);
    std::exception_ptr failure;
    try {
        switch (confirmation.kind) {
        case LockerConfirmation::Kind::leave:
            co_await m_lockerService.leaveLocker(confirmation.lockerId);
            break;
        case LockerConfirmation::Kind::disband:
            co_await m_lockerService.deleteLocker(DeleteLockerDto { confirmation.lockerId });
            break;
        case LockerConfirmation::Kind::removeMember:
            co_await m_lockerService.removeMember(KickLockerMemberDto {
                confirmation.lockerId, confirmation.member ? confirmation.member->id : QUuid() });
            break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (isCancellationError(failure))
        co_return;
    if (failure) {
        // Goes through the local pointer, not the member, so the user learns of the failure even
        // when the model no longer exists.
        viewManager->present(AppPopup::errorSheet(failure), true);
    } else {
        // After leaving or disbanding there is no locker left to show, so its detail closes.
        // Removing a member keeps the detail open.
        if (confirmation.kind != LockerConfirmation::Kind::removeMember)
            viewManager->showDetail({});
        // If this model is gone, its popup is too, and a dismissal could hit another popup that
        // has opened since.
        if (self)
            viewManager->dismissPopup();
    }
    // Checked again, since dismissing the popup may have destroyed the model.
    if (self)
        setWorking(false);
}

// The task is dropped on purpose: a QCoro task starts at once and runs on without its handle, and
// run() catches the action's errors itself.
void LockerConfirmViewModel::confirm()
{
    run();
}

// Ignored while the action runs, as closing the popup would not stop it.
void LockerConfirmViewModel::cancel()
{
    if (!m_state.isWorking)
        m_viewManager.dismissPopup();
}

} // namespace tarnwick
