#include "TarnwickInfrastructure/Store/StoreReadWorker.h"

#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <QFileInfo>

namespace tarnwick {

StoreReadWorker::StoreReadWorker()
    : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("store-reads"));
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

StoreReadWorker::~StoreReadWorker()
{
    // Queued behind the reads already asked, so each of their futures is finished.
    QThread* thread = &m_thread;
    post([thread] { thread->quit(); });
    m_thread.wait();
}

StoreConnection StoreReadWorker::openForReading(const QString& filePath)
{
    if (!QFileInfo::exists(filePath))
        throw SqlError(QStringLiteral("The store file is gone"));
    return StoreConnection(filePath);
}

void StoreReadWorker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(job), Qt::QueuedConnection);
}

} // namespace tarnwick
