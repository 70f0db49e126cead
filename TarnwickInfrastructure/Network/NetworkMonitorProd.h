#pragma once

#include "TarnwickCore/NetworkMonitor.h"
#include "TarnwickInfrastructure/Network/NetworkPathSource.h"

#include <QObject>
#include <memory>

namespace tarnwick {

// Whether a usable network path exists, as the platform reports it. Updates are handed to the main
// thread one by one; listeners hear only real changes. Main thread only.
class NetworkMonitorProd final : public NetworkMonitor
{
    Q_OBJECT

public:
    // Without a source the desktop's NetworkManager is watched.
    explicit NetworkMonitorProd(
        std::unique_ptr<NetworkPathSource> source = nullptr, QObject* parent = nullptr);
    ~NetworkMonitorProd() override;

    bool isConnected() const override { return m_isConnected; }
    void start() override;

private:
    void apply(bool connected);

    std::unique_ptr<NetworkPathSource> m_source;
    bool m_isConnected = false;
    bool m_started = false;
};

} // namespace tarnwick
