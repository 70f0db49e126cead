#include "Platform/Browser/BrowserScriptWorker.h"

#include <QCoreApplication>
#include <QMutex>
#include <coroutine>
#include <optional>

namespace tarnwick::platform {
namespace {

// One call's answer, settled exactly once from the worker thread (or by the worker's teardown) and
// awaited on the main thread. The awaiting coroutine is resumed through the application's event queue,
// never on the worker thread and never from inside the settling call.
template <typename T> struct Reply
{
    QMutex mutex;
    std::optional<T> value;
    std::coroutine_handle<> waiter;

    void settle(T answer)
    {
        std::coroutine_handle<> resume;
        {
            QMutexLocker lock(&mutex);
            if (value)
                return;
            value = std::move(answer);
            resume = std::exchange(waiter, {});
        }
        if (resume)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [resume] { resume.resume(); }, Qt::QueuedConnection);
    }
};

template <typename T> struct ReplyAwaiter
{
    std::shared_ptr<Reply<T>> reply;

    // Always through the event queue, even when the answer is already there, so a caller never sees
    // its answer arrive inside the call that asked for it.
    bool await_ready() const { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        QMutexLocker lock(&reply->mutex);
        if (reply->value)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
        else
            reply->waiter = handle;
    }
    T await_resume()
    {
        QMutexLocker lock(&reply->mutex);
        return *reply->value;
    }
};

// Settles the reply with `failed` when the job is dropped unrun because the worker stopped.
template <typename T> class Settler
{
public:
    explicit Settler(std::shared_ptr<Reply<T>> reply)
        : m_reply(std::move(reply))
    { }
    ~Settler() { m_reply->settle(T::failed(QStringLiteral("the browser worker stopped"))); }
    void settle(T value) { m_reply->settle(std::move(value)); }

private:
    std::shared_ptr<Reply<T>> m_reply;
};

} // namespace

BrowserScriptWorker::BrowserScriptWorker(BrowserScripting& scripting, const QString& threadName)
    : m_scripting(scripting)
    , m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(threadName);
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

BrowserScriptWorker::~BrowserScriptWorker()
{
    m_stopping = true;
    m_scripting.interrupt();
    m_thread.quit();
    m_thread.wait();
    m_context.reset(); // drops the calls never run, which settles them as failed
}

template <typename T> QCoro::Task<T> awaitReply(std::shared_ptr<Reply<T>> reply)
{
    ReplyAwaiter<T> awaiter { std::move(reply) };
    T answer = co_await awaiter;
    co_return answer;
}

// Not a coroutine on purpose: the posted closure is built in an ordinary frame, where GCC 12 keeps
// its captures intact (inside a coroutine it has been seen to lose them).
template <typename T> QCoro::Task<T> BrowserScriptWorker::submit(std::function<T(BrowserScripting&)> job)
{
    auto reply = std::make_shared<Reply<T>>();
    auto settler = std::make_shared<Settler<T>>(reply);
    QMetaObject::invokeMethod(
        m_context.get(),
        [settler, job = std::move(job), scripting = &m_scripting, stopping = &m_stopping] {
            if (*stopping)
                settler->settle(T::failed(QStringLiteral("the browser worker stopped")));
            else
                settler->settle(job(*scripting));
        },
        Qt::QueuedConnection);
    return awaitReply<T>(std::move(reply));
}

QCoro::Task<TabListOutcome> BrowserScriptWorker::listTabs(QString browserId)
{
    return submit<TabListOutcome>([browserId](BrowserScripting& s) { return s.listTabs(browserId); });
}

QCoro::Task<CloseTabOutcome> BrowserScriptWorker::closeTab(
    QString browserId, int window, int index, QString url)
{
    return submit<CloseTabOutcome>([browserId, window, index, url](BrowserScripting& s) {
        return s.closeTab(browserId, window, index, url);
    });
}

QCoro::Task<FrontTabOutcome> BrowserScriptWorker::frontTab(QString browserId)
{
    return submit<FrontTabOutcome>([browserId](BrowserScripting& s) { return s.frontTab(browserId); });
}

QCoro::Task<IncognitoAccessOutcome> BrowserScriptWorker::incognitoAccess(QString browserId)
{
    return submit<IncognitoAccessOutcome>(
        [browserId](BrowserScripting& s) { return s.incognitoAccess(browserId); });
}

QString toString(BrowserStatus status)
{
    switch (status) {
    case BrowserStatus::answered:
        return QStringLiteral("answered");
    case BrowserStatus::refused:
        return QStringLiteral("refused");
    case BrowserStatus::failed:
        return QStringLiteral("failed");
    }
    return {};
}

} // namespace tarnwick::platform
