/*
 * Hands each HTTP call to the plugin's own Qt Network transport.
 */
#include "HttpPlugin/Plugin/HttpPlugin.h"

namespace tarnwick {

std::unique_ptr<HttpExchange> HttpPlugin::start(HttpCall call, Done done)
{
    return m_transport.start(std::move(call), std::move(done));
}

} // namespace tarnwick
