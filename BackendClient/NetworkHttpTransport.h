#pragma once

#include "TarnwickCore/HttpTransport.h"

#include <QPointer>
#include <memory>

class QNetworkAccessManager;

namespace tarnwick::backend {

// HTTP over Qt Network. Its access manager is made at the first request, so a run that makes none never
// starts the network stack (proxies, the cookie jar, the network thread). Main thread.
class NetworkHttpTransport final : public HttpTransport
{
public:
    enum class Proxy
    {
        system, // Qt's choice for the process
        none, // straight to the address (tests on the loopback address)
    };

    // The program's, shared by everything that makes requests.
    static NetworkHttpTransport& program();

    explicit NetworkHttpTransport(Proxy proxy = Proxy::system);
    ~NetworkHttpTransport() override;

    std::unique_ptr<HttpExchange> start(HttpCall call, Done done) override;

private:
    Proxy m_proxy;
    bool m_made = false;
    // A child of the application, so that one never destroyed (the program's) still goes with it.
    QPointer<QNetworkAccessManager> m_network;
};

} // namespace tarnwick::backend
