#include "BackendClient/KeychainSessionStore.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace tarnwick::backend {
namespace {

template <typename JobType>
std::unique_ptr<JobType, void (*)(JobType*)> makeJob(const QString& service, const QString& key)
{
    auto job = std::unique_ptr<JobType, void (*)(JobType*)>(
        new JobType(service), [](JobType* j) { j->deleteLater(); });
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<> runJob(QKeychain::Job* job)
{
    // A job may finish inside start(); remember that so the wait below cannot miss the signal.
    auto done = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [done] { *done = true; });
    job->start();
    if (!*done)
        co_await qCoro(job, &QKeychain::Job::finished);
}

SessionStoreError storeError(const char* operation, const QKeychain::Job& job)
{
    return SessionStoreError(QStringLiteral("Secret store ") + QString::fromLatin1(operation)
        + QStringLiteral(" failed (") + QString::number(int(job.error())) + QStringLiteral("): ")
        + job.errorString());
}

} // namespace

KeychainSessionStore::KeychainSessionStore(QString service, QString key)
    : m_service(std::move(service))
    , m_key(std::move(key))
{ }

QCoro::Task<std::optional<QByteArray>> KeychainSessionStore::load()
{
    auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, m_key);
    co_await runJob(job.get());
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw storeError("read", *job);
    co_return job->binaryData();
}

QCoro::Task<> KeychainSessionStore::save(QByteArray bytes)
{
    auto job = makeJob<QKeychain::WritePasswordJob>(m_service, m_key);
    job->setBinaryData(bytes);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError)
        throw storeError("write", *job);
}

QCoro::Task<> KeychainSessionStore::remove()
{
    auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, m_key);
    co_await runJob(job.get());
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        throw storeError("delete", *job);
}

} // namespace tarnwick::backend
