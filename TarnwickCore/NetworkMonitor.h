#pragma once

#include <QObject>

namespace tarnwick {

// Whether a usable network path exists. Main thread. `connectivityChanged` is emitted only when the
// state really changes, after isConnected() already reports it; nothing is emitted before start().
class NetworkMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~NetworkMonitor() override = default;

    virtual bool isConnected() const = 0;
    // Begins watching the network; called once at start-up.
    virtual void start() = 0;

Q_SIGNALS:
    void connectivityChanged(bool connected);
};

} // namespace tarnwick
