#pragma once

#include "TarnwickCore/HttpTransport.h"

#include <QPointer>
#include <memory>

class QNetworkAccessManager;

namespace tarnwick {

// HTTP over Qt Network: the HTTP plugin's transport, which tests also link directly.
class NetworkHttpTransport final : public HttpTransport
{
public:
    enum class Proxy
    {
        system, // Qt's choice for the process
        none, // straight to the address (tests on the loopback address)
    };

    explicit NetworkHttpTransport(Proxy proxy = Proxy::system);
    ~NetworkHttpTransport() override;

    std::unique_ptr<HttpExchange> start(HttpCall call, Done done) override;

private:
    // A child of the application, so that one never destroyed (the plugin's) still goes with it.
    QPointer<QNetworkAccessManager> m_network;
};

} // namespace tarnwick
