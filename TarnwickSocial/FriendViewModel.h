#pragma once

#include "TarnwickCore/Social/Friend.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <optional>

namespace tarnwick {

// The model of the friend detail page: one friend, their sessions in page order, refresh from the
// friend list and removal with a busy flag.
class FriendViewModel final : public QObject
{
    Q_OBJECT

public:
    using RefreshAction = std::function<QCoro::Task<>()>;
    using GetFriendAction = std::function<std::optional<Friend>(QUuid)>;
    using RemoveAction = std::function<QCoro::Task<>(QUuid)>;

    struct State
    {
        Friend friendRecord;
        bool isRemoving = false;
        bool showRemoveConfirmation = false;

        bool operator==(const State&) const = default;
    };

    FriendViewModel(Friend friendRecord, RefreshAction refreshAction, GetFriendAction getFriendAction,
        RemoveAction removeAction, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    // The visible sessions, latest start first; equal starts keep their order.
    std::vector<SocialSessionEntry> sessions() const;

    void setFriend(const Friend& friendRecord);
    void setShowRemoveConfirmation(bool show);
    void setRemoving(bool removing);

    // Refreshes the list, then reads this friend from it again (keeping the last known copy when gone).
    QCoro::Task<> refresh();
    QCoro::Task<> remove();

Q_SIGNALS:
    void stateChanged();

private:
    void update(State next);

    RefreshAction m_refresh;
    GetFriendAction m_getFriend;
    RemoveAction m_remove;
    State m_state;
};

} // namespace tarnwick
