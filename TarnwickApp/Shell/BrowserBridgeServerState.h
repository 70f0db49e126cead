#pragma once

#include "TarnwickApp/Shell/BrowserBridgeState.h"

namespace tarnwick {

namespace platform {
class BrowserBridgeServer;
}

// The listening state of the program's browser bridge server.
class BrowserBridgeServerState final : public BrowserBridgeState
{
    Q_OBJECT

public:
    explicit BrowserBridgeServerState(platform::BrowserBridgeServer& server, QObject* parent = nullptr);

    QString problem() const override;

private:
    platform::BrowserBridgeServer& m_server;
};

} // namespace tarnwick
