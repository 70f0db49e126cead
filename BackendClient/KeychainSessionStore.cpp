/*
 * Keeps one session blob in the desktop's secret store by passing load, save and remove to a
 * keyring supplied by a plugin. Each operation first gets that keyring from keyring(), then awaits
 * its answer and turns a failed outcome into a SessionStoreError. The service and key given at
 * construction name the entry for all three, so they must stay the same between runs for a saved
 * session to be found.
 */
#include "BackendClient/KeychainSessionStore.h"

#include "BackendClient/SecretKeyring.h"
#include "TarnwickCore/ProgramPlugin.h"

namespace tarnwick::backend {
namespace {

SessionStoreError keyringError(const char* operation, const SecretAnswer& answer)
{
    return SessionStoreError(QStringLiteral("Secret store ") + QString::fromLatin1(operation)
        + QStringLiteral(" failed (") + QString::number(answer.code) + QStringLiteral("): ")
        + answer.failure);
}

} // namespace

QStringList KeychainSessionStore::defaultPluginPaths()
{
    return programPluginPaths(QString::fromLatin1(pluginFileName));
}

KeychainSessionStore::KeychainSessionStore(QString service, QString key, QStringList pluginPaths)
    : m_service(std::move(service))
    , m_key(std::move(key))
    , m_pluginPaths(std::move(pluginPaths))
{ }

SecretKeyring& KeychainSessionStore::keyring(const char* operation)
{
    // A load that left a reason in m_loadFailure is not tried again; later operations throw with
    // that same reason.
    if (!m_keyring && m_loadFailure.isEmpty()) {
        m_keyring = loadProgramPluginAs<SecretKeyring>(m_pluginPaths, "keyring", &m_loadFailure);
    }
    if (!m_keyring) {
        throw SessionStoreError(QStringLiteral("Secret store ") + QString::fromLatin1(operation)
            + QStringLiteral(" failed: no keyring plugin (") + m_loadFailure + QLatin1Char(')'));
    }
    return *m_keyring;
}

QCoro::Task<std::optional<QByteArray>> KeychainSessionStore::load()
{
    const SecretAnswer answer = co_await keyring("read").read(m_service, m_key);
    // A missing entry is an ordinary result, kept apart from a stored entry that holds no bytes.
    if (answer.outcome == SecretAnswer::Outcome::notFound)
        co_return std::nullopt;
    if (answer.outcome == SecretAnswer::Outcome::failed)
        throw keyringError("read", answer);
    co_return answer.data;
}

QCoro::Task<> KeychainSessionStore::save(QByteArray bytes)
{
    const SecretAnswer answer = co_await keyring("write").write(m_service, m_key, std::move(bytes));
    if (answer.outcome == SecretAnswer::Outcome::failed)
        throw keyringError("write", answer);
}

QCoro::Task<> KeychainSessionStore::remove()
{
    const SecretAnswer answer = co_await keyring("delete").remove(m_service, m_key);
    // Only failed throws, so removing an entry that is not there succeeds.
    if (answer.outcome == SecretAnswer::Outcome::failed)
        throw keyringError("delete", answer);
}

} // namespace tarnwick::backend
