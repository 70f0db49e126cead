/*
 * Gives worker threads a blocking interface to a bridge server that answers asynchronously on its
 * own thread. The four browser operations build a request, pass it to call() and take from the
 * reply the one field that belongs to them. call() registers a shared Call, queues the sending to
 * the server's thread through the relay object and sleeps until the Call is settled by the
 * server's reply, by interrupt() or by the wait limit. Interruption is final: the flag is not
 * cleared again, and later calls fail at once.
 */
#include "Platform/Browser/BridgeBrowserScripting.h"

#include "Platform/Browser/BrowserBridgeServer.h"

#include <QThread>
#include <chrono>
#include <condition_variable>

namespace tarnwick::platform {

// One waiting request. The waiting thread, the set of open calls and the queued lambdas share it,
// so a reply that comes after the waiter has given up still finds live memory.
struct BridgeBrowserScripting::Call
{
    std::mutex mutex;
    std::condition_variable settledCondition;
    std::optional<BrowserOutcome<bridge::Reply>> outcome;

    void settle(BrowserOutcome<bridge::Reply> value)
    {
        {
            std::lock_guard lock(mutex);
            // The first outcome wins: a late reply cannot replace an interruption, nor the other
            // way round.
            if (outcome)
                return;
            outcome = std::move(value);
        }
        settledCondition.notify_all();
    }
};

BridgeBrowserScripting::BridgeBrowserScripting(BrowserBridgeServer* server)
    : m_server(server)
    , m_relay(new QObject)
    // The server settles every request within its timeout; this only guards against a server
    // thread that no longer runs its event loop.
    , m_waitLimitMs(server->options().timeoutMs + 10000)
{ }

// Wakes the waiters but does not wait until they have left call(), which still locks m_mutex on
// its way out. The calling threads must be finished with this object before it is destroyed.
BridgeBrowserScripting::~BridgeBrowserScripting()
{
    interrupt();
    // A QObject may be deleted directly only on its own thread; from elsewhere that thread's event
    // loop has to do it.
    if (m_relay->thread() == QThread::currentThread())
        delete m_relay;
    else
        m_relay->deleteLater();
}

void BridgeBrowserScripting::interrupt()
{
    // Set before the swap, because call() tests the flag under the same mutex it inserts under: a
    // racing call either sees the flag or is already in the set and gets settled here.
    m_interrupted = true;
    std::set<std::shared_ptr<Call>> calls;
    {
        std::lock_guard lock(m_mutex);
        calls.swap(m_calls);
    }
    for (const auto& call : calls)
        call->settle(BrowserOutcome<bridge::Reply>::failed(QStringLiteral("interrupted")));
}

BrowserOutcome<bridge::Reply> BridgeBrowserScripting::call(const QString& browserId, bridge::Request request)
{
    // Waiting on the server's own thread would stall the very loop that answers.
    if (QThread::currentThread() == m_relay->thread())
        return BrowserOutcome<bridge::Reply>::failed(QStringLiteral("called on the browser bridge's thread"));
    auto call = std::make_shared<Call>();
    {
        std::lock_guard lock(m_mutex);
        if (m_interrupted)
            return BrowserOutcome<bridge::Reply>::failed(QStringLiteral("interrupted"));
        m_calls.insert(call);
    }
    const bool queued = QMetaObject::invokeMethod(
        m_relay,
        [server = m_server, call, browserId, request] {
            if (!server) {
                call->settle(
                    BrowserOutcome<bridge::Reply>::failed(QStringLiteral("the browser bridge closed")));
                return;
            }
            server->send(browserId, request,
                [call](BrowserOutcome<bridge::Reply> outcome) { call->settle(std::move(outcome)); });
        },
        Qt::QueuedConnection);
    if (!queued)
        call->settle(BrowserOutcome<bridge::Reply>::failed(QStringLiteral("the browser bridge closed")));

    BrowserOutcome<bridge::Reply> result;
    {
        std::unique_lock lock(call->mutex);
        // The predicate covers spurious wake-ups and an outcome that arrived before the wait
        // began.
        if (!call->settledCondition.wait_for(
                lock, std::chrono::milliseconds(m_waitLimitMs), [&] { return call->outcome.has_value(); }))
            call->outcome
                = BrowserOutcome<bridge::Reply>::failed(QStringLiteral("the browser bridge did not settle"));
        result = *call->outcome;
    }
    std::lock_guard lock(m_mutex);
    // After interrupt() the set no longer holds this call, and the erase does nothing.
    m_calls.erase(call);
    return result;
}

namespace {

// Carries status and detail over to another outcome type, so that callers can still tell refused
// from failed.
template <typename T> BrowserOutcome<T> withoutValue(const BrowserOutcome<bridge::Reply>& outcome)
{
    return { outcome.status, T {}, outcome.detail };
}

} // namespace

TabListOutcome BridgeBrowserScripting::listTabs(const QString& browserId)
{
    // The id 0 is a placeholder: the server's send() numbers each request itself.
    const auto outcome = call(browserId, { 0, bridge::Operation::listTabs, 0, 0, {} });
    if (!outcome.isAnswered())
        return withoutValue<QList<BrowserTab>>(outcome);
    return TabListOutcome::answered(outcome.value.tabs);
}

CloseTabOutcome BridgeBrowserScripting::closeTab(
    const QString& browserId, int window, int index, const QString& url)
{
    // Positions count from 1. These are the bounds parseRequest() applies, checked here before
    // anything is queued.
    if (window < 1 || index < 1 || url.size() > bridge::maxUrlLength)
        return CloseTabOutcome::failed(QStringLiteral("no such tab position or address"));
    const auto outcome = call(browserId, { 0, bridge::Operation::closeTab, window, index, url });
    if (!outcome.isAnswered())
        return withoutValue<bool>(outcome);
    return CloseTabOutcome::answered(outcome.value.closed);
}

FrontTabOutcome BridgeBrowserScripting::frontTab(const QString& browserId)
{
    const auto outcome = call(browserId, { 0, bridge::Operation::frontTab, 0, 0, {} });
    if (!outcome.isAnswered())
        return withoutValue<std::optional<BrowserTab>>(outcome);
    return FrontTabOutcome::answered(outcome.value.frontTab);
}

IncognitoAccessOutcome BridgeBrowserScripting::incognitoAccess(const QString& browserId)
{
    const auto outcome = call(browserId, { 0, bridge::Operation::incognitoAccess, 0, 0, {} });
    if (!outcome.isAnswered())
        return withoutValue<bool>(outcome);
    return IncognitoAccessOutcome::answered(outcome.value.allowed);
}

} // namespace tarnwick::platform
