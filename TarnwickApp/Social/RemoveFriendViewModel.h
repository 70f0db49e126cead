#pragma once

#include "TarnwickCore/Social/Friend.h"

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace tarnwick {

class ViewManager;

// The remove-friend confirmation: removes the friend, then closes itself and the friend's detail; a
// failure closes it and shows the error sheet instead. Busy while the removal runs.
class RemoveFriendViewModel final : public QObject
{
    Q_OBJECT
public:
    using RemoveAction = std::function<QCoro::Task<>(QUuid)>;

    struct State
    {
        Friend friendRecord;
        bool isRemoving = false;
        bool operator==(const State&) const = default;
    };

    RemoveFriendViewModel(
        Friend friendRecord, RemoveAction removeAction, ViewManager& viewManager, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    QCoro::Task<> remove();

public Q_SLOTS:
    void confirm();
    void close();

Q_SIGNALS:
    void stateChanged(const tarnwick::RemoveFriendViewModel::State& state);

private:
    void setRemoving(bool removing);

    RemoveAction m_remove;
    ViewManager& m_viewManager;
    State m_state;
};

} // namespace tarnwick
