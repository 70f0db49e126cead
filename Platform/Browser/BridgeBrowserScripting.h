#pragma once

#include "Platform/Browser/BridgeProtocol.h"
#include "Platform/Browser/BrowserScripting.h"

#include <QPointer>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>

namespace tarnwick::platform {

class BrowserBridgeServer;

// Browser scripting over the browser bridge. Calls come from BrowserScriptWorker threads; each is
// handed to the server on the server's (main) thread and waits there for its one outcome. A browser
// whose extension is not connected answers `refused`; no answer within the server's timeout answers
// `failed`.
class BridgeBrowserScripting final : public BrowserScripting
{
public:
    // Construct on the server's thread.
    explicit BridgeBrowserScripting(BrowserBridgeServer* server);
    ~BridgeBrowserScripting() override;

    TabListOutcome listTabs(const QString& browserId) override;
    CloseTabOutcome closeTab(const QString& browserId, int window, int index, const QString& url) override;
    FrontTabOutcome frontTab(const QString& browserId) override;
    IncognitoAccessOutcome incognitoAccess(const QString& browserId) override;
    void interrupt() override;

private:
    struct Call;
    BrowserOutcome<bridge::Reply> call(const QString& browserId, bridge::Request request);

    QPointer<BrowserBridgeServer> m_server; // read only on the server's thread
    QObject* m_relay; // lives on the server's thread; requests are queued to it
    int m_waitLimitMs;
    std::atomic<bool> m_interrupted { false };
    std::mutex m_mutex;
    std::set<std::shared_ptr<Call>> m_calls;
};

} // namespace tarnwick::platform
