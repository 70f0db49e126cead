#pragma once

#include <functional>

namespace tarnwick {

// Called on the main thread with the new value, only when the connection state really changed and
// after isConnected() already reports it.
using NetworkChangeHandler = std::function<void(bool connected)>;

// Whether a usable network path exists. Used on the main thread; the implementation also announces
// changes of isConnected() to its observers.
class NetworkMonitor
{
public:
    virtual ~NetworkMonitor() = default;

    virtual bool isConnected() const = 0;
    // Begins watching the network; called once at start-up. Before it, no handler is called.
    virtual void start() = 0;
    // Handlers run in registration order and are never removed: capture owners weakly.
    virtual void addChangeHandler(NetworkChangeHandler handler) = 0;
};

} // namespace tarnwick
