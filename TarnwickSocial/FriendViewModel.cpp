/*
 * Holds one friend as a State value and replaces it through update(), which emits stateChanged
 * only for a real difference. The list itself is reached through three callbacks given at
 * construction. refresh() and remove() wait on them and may outlive the page, so both watch the
 * model through a QPointer and leave its members alone once it is destroyed.
 */
#include "TarnwickSocial/FriendViewModel.h"

#include "TarnwickSocial/Attempt.h"

#include <QPointer>
#include <algorithm>

namespace tarnwick {

FriendViewModel::FriendViewModel(Friend friendRecord, RefreshAction refreshAction,
    GetFriendAction getFriendAction, RemoveAction removeAction, QObject* parent)
    : QObject(parent)
    , m_refresh(std::move(refreshAction))
    , m_getFriend(std::move(getFriendAction))
    , m_remove(std::move(removeAction))
{
    m_state.friendRecord = std::move(friendRecord);
}

std::vector<SocialSessionEntry> FriendViewModel::sessions() const
{
    std::vector<SocialSessionEntry> sessions = m_state.friendRecord.visibleSessions();
    std::stable_sort(
        sessions.begin(), sessions.end(), [](const SocialSessionEntry& a, const SocialSessionEntry& b) {
            return a.startTime() > b.startTime();
        });
    return sessions;
}

void FriendViewModel::setFriend(const Friend& friendRecord)
{
    State next = m_state;
    next.friendRecord = friendRecord;
    update(std::move(next));
}

void FriendViewModel::setShowRemoveConfirmation(bool show)
{
    State next = m_state;
    next.showRemoveConfirmation = show;
    update(std::move(next));
}

void FriendViewModel::setRemoving(bool removing)
{
    State next = m_state;
    next.isRemoving = removing;
    update(std::move(next));
}

QCoro::Task<> FriendViewModel::refresh()
{
    QPointer<FriendViewModel> self(this);
    co_await m_refresh();
    if (!self)
        co_return;
    // The id is read after the wait. The callback reads the list the refresh has just updated; a
    // failed refresh throws before this and keeps the old copy.
    if (const auto current = m_getFriend(m_state.friendRecord.id))
        setFriend(*current);
}

QCoro::Task<> FriendViewModel::remove()
{
    QPointer<FriendViewModel> self(this);
    setRemoving(true);
    // The failure is held back instead of thrown here, so the busy flag is lowered first. It is
    // then rethrown from the local, which works even when the model is gone.
    const Attempt<void> removed = co_await attempt(m_remove(m_state.friendRecord.id));
    if (self)
        setRemoving(false);
    if (removed.failure)
        std::rethrow_exception(removed.failure);
}

void FriendViewModel::update(State next)
{
    if (next == m_state)
        return;
    m_state = std::move(next);
    Q_EMIT stateChanged();
}

} // namespace tarnwick
