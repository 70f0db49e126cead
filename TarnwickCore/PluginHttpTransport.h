#pragma once

#include "TarnwickCore/HttpTransport.h"

#include <QString>
#include <QStringList>

namespace tarnwick {

// HTTP through the program's plugin, loaded at the first request: a run that makes none never maps Qt
// Network and what it links (Kerberos, proxies, compression). Without the plugin (missing, or it does
// not load) every request fails with HttpFailure::unavailable, and the reason is logged once. Main thread.
class PluginHttpTransport final : public HttpTransport
{
public:
    static constexpr auto pluginFileName = "libtarnwick-http.so";
    // Where the plugin is looked for; TARNWICK_HTTP_PLUGIN names a file to try first.
    static QStringList defaultPluginPaths();
    // The program's, shared by everything that makes requests.
    static PluginHttpTransport& program();

    explicit PluginHttpTransport(QStringList pluginPaths = defaultPluginPaths());

    std::unique_ptr<HttpExchange> start(HttpCall call, Done done) override;

    // Whether the plugin is in use yet.
    bool isLoaded() const { return m_transport != nullptr; }
    // Why it could not be loaded; empty while it is or has not been tried.
    const QString& failure() const { return m_failure; }

private:
    HttpTransport* transport();

    QStringList m_pluginPaths;
    bool m_tried = false;
    HttpTransport* m_transport = nullptr; // the plugin's, which is never unloaded
    QString m_failure;
};

} // namespace tarnwick
