#pragma once

#include "TarnwickApp/Social/LockerConfirmation.h"

#include <QCoroTask>
#include <QObject>

namespace tarnwick {

class LockerService;
class ViewManager;

// The confirmation popup of leaving, disbanding or removing a member: runs the action, then closes
// itself (and, after leaving or disbanding, the locker's detail); a failure closes it and shows the
// error sheet instead. Busy while the action runs.
class LockerConfirmViewModel final : public QObject
{
    Q_OBJECT
public:
    struct State
    {
        LockerConfirmation confirmation;
        bool isWorking = false;
        bool operator==(const State&) const = default;
    };

    LockerConfirmViewModel(LockerConfirmation confirmation, LockerService& lockerService,
        ViewManager& viewManager, QObject* parent = nullptr);

    const State& state() const { return m_state; }
    QCoro::Task<> run();

    // The popup's texts for its confirmation, localised.
    QString title() const;
    QString subtitle() const;
    QString confirmText() const;

public Q_SLOTS:
    void confirm();
    void cancel();

Q_SIGNALS:
    void stateChanged(const tarnwick::LockerConfirmViewModel::State& state);

private:
    void setWorking(bool working);

    LockerService& m_lockerService;
    ViewManager& m_viewManager;
    State m_state;
};

} // namespace tarnwick
