#include "TarnwickInfrastructure/Store/StoreReadWorker.h"

#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace {

// A connection that never writes. SQLite reads a write-ahead-log store read-only only where it can
// keep the store's shared-memory file; in a folder that takes no writes at all (a read-only mount)
// nothing can change the file either, so it is read alone.
std::unique_ptr<StoreConnection> openForReadsOnly(const QString& filePath)
{
    try {
        auto connection = std::make_unique<StoreConnection>(filePath, StoreConnection::Access::readOnly);
        // SQLite opens lazily: the first statement is where a missing shared-memory file shows.
        connection->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        return connection;
    } catch (const SqlError&) {
        if (::access(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(), W_OK) == 0)
            throw;
        return std::make_unique<StoreConnection>(filePath, StoreConnection::Access::immutable);
    }
}

} // namespace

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
    post([this] {
        m_connection.reset(); // closed on the thread that opened it
        m_thread.quit();
    });
    m_thread.wait();
}

StoreConnection& StoreReadWorker::connectionFor(const QString& filePath)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(filePath).constData(), &info) != 0) {
        m_connection.reset();
        throw SqlError(QStringLiteral("The store file is gone"));
    }
    const QByteArray identity
        = QByteArray::number(quint64(info.st_dev)) + ':' + QByteArray::number(quint64(info.st_ino));
    if (!m_connection || m_connection->filePath() != filePath || identity != m_fileIdentity) {
        m_connection.reset();
        m_connection = openForReadsOnly(filePath);
        m_fileIdentity = identity;
    }
    return *m_connection;
}

void StoreReadWorker::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_context.get(), std::move(job), Qt::QueuedConnection);
}

} // namespace tarnwick
