/*
 * Runs the removal as a coroutine that may outlive its popup: what it needs after the wait is held
 * in locals, and isRemoving bars a second run meanwhile.
 */
#include "TarnwickApp/Social/RemoveFriendViewModel.h"

#include "TarnwickApp/Shell/ViewManager.h"

#include <QPointer>

namespace tarnwick {

RemoveFriendViewModel::RemoveFriendViewModel(
    Friend friendRecord, RemoveAction removeAction, ViewManager& viewManager, QObject* parent)
    : QObject(parent)
    , m_remove(std::move(removeAction))
    , m_viewManager(viewManager)
    , m_state { std::move(friendRecord), false }
{ }

void RemoveFriendViewModel::setRemoving(bool removing)
{
    if (m_state.isRemoving == removing)
        return;
    m_state.isRemoving = removing;
    Q_EMIT stateChanged(m_state);
}

QCoro::Task<> RemoveFriendViewModel::remove()
{
    if (m_state.isRemoving)
        co_return;
    setRemoving(true);
    // The view manager outlives every popup; only this model may be gone when the answer comes.
    ViewManager& viewManager = m_viewManager;
    QPointer<RemoveFriendViewModel> self(this);
    // Kept until after the try block, so an exception from the navigation calls is not taken for a
    // failed removal.
    std::exception_ptr failure;
    try {
        co_await m_remove(m_state.friendRecord.id);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        viewManager.present(AppPopup::errorSheet(failure), true);
    } else {
        viewManager.dismissPopup();
        viewManager.showDetail({});
    }
    // Changing the popup may have deleted this model; the QPointer is then null.
    if (self)
        setRemoving(false);
}

void RemoveFriendViewModel::confirm()
{
    // Not awaited: the task starts at once, and a failed removal shows in the error sheet.
    remove();
}

void RemoveFriendViewModel::close()
{
    m_viewManager.dismissPopup();
}

} // namespace tarnwick
