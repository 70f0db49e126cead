#pragma once

#include "TarnwickInfrastructure/Network/NetworkPathSource.h"

#include <QDBusConnection>
#include <QObject>

class QDBusServiceWatcher;

namespace tarnwick {

// The network path as the desktop's NetworkManager reports it on the system bus. Asked directly rather
// than through Qt's network-information plugins, which would also load a second backend (and its
// libraries) that is never used here. Without NetworkManager the path counts as usable, so nothing is
// refused on a guess. Main thread only.
class NetworkManagerPathSource final : public QObject, public NetworkPathSource
{
    Q_OBJECT

public:
    explicit NetworkManagerPathSource(
        QDBusConnection bus = QDBusConnection::systemBus(), QObject* parent = nullptr);
    ~NetworkManagerPathSource() override;

    bool isSatisfied() const override { return m_satisfied; }
    // Asks for the state without waiting for the answer; the answer and every change are updates.
    void start(std::function<void(bool satisfied)> onUpdate) override;

    // NetworkManager's NMState: only a known lack of a usable path counts as unsatisfied.
    static bool isSatisfied(uint state);

private:
    void askState();
    void take(bool satisfied);

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_watcher = nullptr;
    std::function<void(bool)> m_onUpdate;
    bool m_satisfied = true;
};

} // namespace tarnwick
