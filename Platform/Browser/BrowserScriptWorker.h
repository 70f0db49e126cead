#pragma once

#include "Platform/Browser/BrowserScripting.h"

#include <QCoroTask>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace tarnwick::platform {

// A serial executor for browser scripting: one thread of its own that runs one call at a time, in the
// order asked, so a slow browser never stalls the main thread. Results come back to the awaiting
// coroutine's thread. The tab blocker and the frontmost watcher each own one, so their work never
// waits on the other's. Several workers may share one BrowserScripting.
class BrowserScriptWorker final
{
public:
    BrowserScriptWorker(BrowserScripting& scripting, const QString& threadName);
    // Interrupts the scripting, so a call in progress returns at once; calls not yet run answer
    // `failed`.
    ~BrowserScriptWorker();

    BrowserScriptWorker(const BrowserScriptWorker&) = delete;
    BrowserScriptWorker& operator=(const BrowserScriptWorker&) = delete;

    QCoro::Task<TabListOutcome> listTabs(QString browserId);
    QCoro::Task<CloseTabOutcome> closeTab(QString browserId, int window, int index, QString url);
    QCoro::Task<FrontTabOutcome> frontTab(QString browserId);
    QCoro::Task<IncognitoAccessOutcome> incognitoAccess(QString browserId);

private:
    template <typename T> QCoro::Task<T> submit(std::function<T(BrowserScripting&)> job);

    // Calls run only on m_thread, which ends before the worker does, so plain references suffice.
    BrowserScripting& m_scripting;
    std::atomic<bool> m_stopping = false;
    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread; the calls are queued to it
};

} // namespace tarnwick::platform
