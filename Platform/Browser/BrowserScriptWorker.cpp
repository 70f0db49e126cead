#include "Platform/Browser/BrowserScriptWorker.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

namespace tarnwick::platform {
namespace {

// Settles the future exactly once: with the job's result, or with `failed` when the job is dropped
// unrun because the worker stopped.
template <typename T>
class Settler
{
public:
    Settler() { m_promise.start(); }
    ~Settler()
    {
        if (!m_settled)
            settle(T::failed(QStringLiteral("the browser worker stopped")));
    }
    QFuture<T> future() { return m_promise.future(); }
    void settle(T value)
    {
        m_settled = true;
        m_promise.addResult(std::move(value));
        m_promise.finish();
    }

private:
    QPromise<T> m_promise;
    bool m_settled = false;
};

} // namespace

BrowserScriptWorker::BrowserScriptWorker(std::shared_ptr<BrowserScripting> scripting, const QString& threadName)
    : m_scripting(std::move(scripting))
    , m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(threadName);
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

BrowserScriptWorker::~BrowserScriptWorker()
{
    *m_stopping = true;
    m_scripting->interrupt();
    m_thread.quit();
    m_thread.wait();
    m_context.reset(); // drops the calls never run, which settles them as failed
}

template <typename T>
QCoro::Task<T> BrowserScriptWorker::submit(std::function<T(BrowserScripting&)> job)
{
    auto settler = std::make_shared<Settler<T>>();
    QFuture<T> future = settler->future();
    QMetaObject::invokeMethod(
        m_context.get(),
        [settler, job = std::move(job), scripting = m_scripting, stopping = m_stopping] {
            if (*stopping)
                settler->settle(T::failed(QStringLiteral("the browser worker stopped")));
            else
                settler->settle(job(*scripting));
        },
        Qt::QueuedConnection);
    co_return co_await future;
}

QCoro::Task<TabListOutcome> BrowserScriptWorker::listTabs(QString browserId)
{
    return submit<TabListOutcome>([browserId](BrowserScripting& s) { return s.listTabs(browserId); });
}

QCoro::Task<CloseTabOutcome> BrowserScriptWorker::closeTab(QString browserId, int window, int index, QString url)
{
    return submit<CloseTabOutcome>([browserId, window, index, url](BrowserScripting& s) {
        return s.closeTab(browserId, window, index, url);
    });
}

QCoro::Task<FrontTabOutcome> BrowserScriptWorker::frontTab(QString browserId)
{
    return submit<FrontTabOutcome>([browserId](BrowserScripting& s) { return s.frontTab(browserId); });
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
