#pragma once

#include "HttpPlugin/NetworkHttpTransport.h"

#include <QObject>

namespace tarnwick {

// The plugin's entry: the process's one transport over Qt Network, made on the thread that loads it.
class HttpPlugin final : public QObject, public HttpTransport
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TarnwickHttpTransport_iid)
    Q_INTERFACES(tarnwick::HttpTransport)

public:
    std::unique_ptr<HttpExchange> start(HttpCall call, Done done) override;

private:
    NetworkHttpTransport m_transport;
};

} // namespace tarnwick
