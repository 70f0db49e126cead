#pragma once

#include "TarnwickInfrastructure/Store/StoreConnection.h"

#include <QFuture>
#include <QPromise>
#include <QString>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>

namespace tarnwick {

// Runs long reads of a store file on a thread of its own, one at a time, over a connection of its own
// that stays open between reads, so its page cache stays warm: the main thread's context keeps
// writing meanwhile (the store is in WAL mode, so a reader never blocks the writer). The connection
// is read-only, so reads work where the store's folder takes no writes. The connection
// is opened again when the file at the path is another one (a store wiped and made anew). Destroying
// the worker waits for the reads already asked.
class StoreReadWorker final
{
public:
    StoreReadWorker();
    ~StoreReadWorker();

    StoreReadWorker(const StoreReadWorker&) = delete;
    StoreReadWorker& operator=(const StoreReadWorker&) = delete;

    // Runs `read` on the worker over the store at `filePath`. The future holds its result, or the
    // exception it threw (SqlError for a database failure, also when the file is gone).
    template <typename Result>
    QFuture<Result> run(QString filePath, std::function<Result(StoreConnection&)> read)
    {
        auto promise = std::make_shared<QPromise<Result>>();
        QFuture<Result> future = promise->future();
        promise->start();
        post([this, promise, filePath = std::move(filePath), read = std::move(read)] {
            try {
                promise->addResult(read(connectionFor(filePath)));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // The worker's thread, for tests.
    const QThread* thread() const { return &m_thread; }

private:
    // On the worker: the open connection to the file now at `filePath`. Refuses a missing file rather
    // than leaving an empty database behind.
    StoreConnection& connectionFor(const QString& filePath);
    void post(std::function<void()> job);

    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread
    // Used on the worker thread only.
    std::unique_ptr<StoreConnection> m_connection;
    QByteArray m_fileIdentity;
};

} // namespace tarnwick
