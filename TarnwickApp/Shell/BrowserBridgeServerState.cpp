/*
 * Presents the bridge server's listening state as a problem text, read from the server on each
 * call and announced again whenever listening changes.
 */
#include "TarnwickApp/Shell/BrowserBridgeServerState.h"

#include "Platform/Browser/BrowserBridgeServer.h"

namespace tarnwick {

BrowserBridgeServerState::BrowserBridgeServerState(platform::BrowserBridgeServer& server, QObject* parent)
    : BrowserBridgeState(parent)
    , m_server(server)
{
    connect(&m_server, &platform::BrowserBridgeServer::listeningChanged, this,
        &BrowserBridgeState::problemChanged);
}

QString BrowserBridgeServerState::problem() const
{
    // A server that is not listening but has no error text reads as no problem.
    return m_server.isListening() ? QString() : m_server.listenError();
}

} // namespace tarnwick
