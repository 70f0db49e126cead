/*
 * Carries out each read, write and delete as one QtKeychain job and reports how it ended in a
 * SecretAnswer, leaving it to the caller to raise errors. Each method builds its job, awaits
 * runKeyringJob() and holds the job in its own coroutine frame meanwhile, because the helper gets
 * only a bare pointer.
 */
#include "BackendClient/Plugin/KeyringPlugin.h"

#include <QCoroSignal>
#include <memory>
#include <qt6keychain/keychain.h>

namespace tarnwick::backend {
namespace {

template <typename JobType>
std::unique_ptr<JobType, void (*)(JobType*)> makeKeyringJob(const QString& service, const QString& key)
{
    // The owner may let go while the job is still inside its finished signal, so deletion waits
    // for the event loop.
    auto job = std::unique_ptr<JobType, void (*)(JobType*)>(
        new JobType(service), [](JobType* j) { j->deleteLater(); });
    // QtKeychain would otherwise delete the job itself once finished, and both the owner's
    // deletion and a later binaryData() call would touch a dead object.
    job->setAutoDelete(false);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

QCoro::Task<SecretAnswer> runKeyringJob(QKeychain::Job* job)
{
    // A job may finish inside start(); remember that so the wait below cannot miss the signal.
    auto done = std::make_shared<bool>(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [done] { *done = true; });
    job->start();
    if (!*done)
        co_await qCoro(job, &QKeychain::Job::finished);
    SecretAnswer answer;
    switch (job->error()) {
    case QKeychain::NoError:
        answer.outcome = SecretAnswer::Outcome::done;
        break;
    case QKeychain::EntryNotFound:
        answer.outcome = SecretAnswer::Outcome::notFound;
        break;
    default:
        answer.outcome = SecretAnswer::Outcome::failed;
        answer.code = int(job->error());
        answer.failure = job->errorString();
        break;
    }
    co_return answer;
}

} // namespace

QCoro::Task<SecretAnswer> KeyringPlugin::read(QString service, QString key)
{
    auto job = makeKeyringJob<QKeychain::ReadPasswordJob>(service, key);
    SecretAnswer answer = co_await runKeyringJob(job.get());
    // The secret lives in the job, so it is copied out before the job leaves scope.
    if (answer.outcome == SecretAnswer::Outcome::done)
        answer.data = job->binaryData();
    co_return answer;
}

QCoro::Task<SecretAnswer> KeyringPlugin::write(QString service, QString key, QByteArray data)
{
    auto job = makeKeyringJob<QKeychain::WritePasswordJob>(service, key);
    job->setBinaryData(data);
    co_return co_await runKeyringJob(job.get());
}

QCoro::Task<SecretAnswer> KeyringPlugin::remove(QString service, QString key)
{
    auto job = makeKeyringJob<QKeychain::DeletePasswordJob>(service, key);
    co_return co_await runKeyringJob(job.get());
}

} // namespace tarnwick::backend
