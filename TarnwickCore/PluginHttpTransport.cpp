/*
 * Passes each HTTP request on to a transport that lives in a plugin, which the first request tries
 * to load. The outcome of that one attempt is kept, so later requests go straight to the plugin or
 * straight to a stand-by exchange that reports failure. In both cases the caller gets an exchange
 * to hold.
 */
#include "TarnwickCore/PluginHttpTransport.h"

#include "TarnwickCore/ProgramPlugin.h"

#include <QLoggingCategory>
#include <QObject>

namespace tarnwick {

Q_LOGGING_CATEGORY(lcHttp, "tarnwick.http")

namespace {

// Answers with `unavailable` from the event loop, unless given up first.
class UnavailableExchange final : public HttpExchange
{
public:
    explicit UnavailableExchange(HttpTransport::Done done)
    {
        // Queued on an object of our own, so an exchange given up takes its answer with it.
        QMetaObject::invokeMethod(
            &m_context,
            [done = std::move(done)] {
                HttpAnswer answer;
                answer.failure = HttpFailure::unavailable;
                done(std::move(answer));
            },
            Qt::QueuedConnection);
    }

private:
    QObject m_context;
};

} // namespace

QStringList PluginHttpTransport::defaultPluginPaths()
{
    return programPluginPaths(QString::fromLatin1(pluginFileName), "TARNWICK_HTTP_PLUGIN");
}

PluginHttpTransport& PluginHttpTransport::program()
{
    static PluginHttpTransport transport;
    return transport;
}

PluginHttpTransport::PluginHttpTransport(QStringList pluginPaths)
    : m_pluginPaths(std::move(pluginPaths))
{ }

HttpTransport* PluginHttpTransport::transport()
{
    if (m_tried)
        return m_transport;
    // Set before loading, so a failed load is not tried again: later calls return the null pointer
    // kept in m_transport.
    m_tried = true;
    m_transport = loadProgramPluginAs<HttpTransport>(m_pluginPaths, "HTTP", &m_failure);
    if (!m_transport)
        qCWarning(lcHttp).noquote() << "No network requests can be made:" << m_failure;
    return m_transport;
}

std::unique_ptr<HttpExchange> PluginHttpTransport::start(HttpCall call, Done done)
{
    if (HttpTransport* loaded = transport())
        return loaded->start(std::move(call), std::move(done));
    // This exchange answers on a later turn of the event loop, so the caller already holds it when
    // `done` runs.
    return std::make_unique<UnavailableExchange>(std::move(done));
}

} // namespace tarnwick
