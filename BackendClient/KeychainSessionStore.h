#pragma once

#include "BackendClient/SessionStore.h"

#include <QStringList>

namespace tarnwick::backend {

class SecretKeyring;

// Keeps the session in the desktop's secret store (the Secret Service on Linux). Never falls back to a
// plain file: when no secret store runs, every operation fails and the client keeps the session in memory.
// The store is reached through the keyring plugin, loaded at the first operation, so a run that never
// reads a session never maps the keyring's libraries; without the plugin every operation fails too.
class KeychainSessionStore final : public SessionStore
{
public:
    static constexpr auto pluginFileName = "libtarnwick-keyring.so";
    // Where the plugin is looked for (see programPluginPaths()).
    static QStringList defaultPluginPaths();

    explicit KeychainSessionStore(QString service = QStringLiteral("Tarnwick"),
        QString key = QStringLiteral("backend-session"), QStringList pluginPaths = defaultPluginPaths());

    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<> save(QByteArray bytes) override;
    QCoro::Task<> remove() override;

    // Whether the keyring plugin is in use yet.
    bool isLoaded() const { return m_keyring != nullptr; }

private:
    // The plugin's keyring, loaded on the first call; fails with SessionStoreError when it cannot be.
    SecretKeyring& keyring(const char* operation);

    QString m_service;
    QString m_key;
    QStringList m_pluginPaths;
    SecretKeyring* m_keyring = nullptr; // the plugin's, which is never unloaded
    QString m_loadFailure;
};

} // namespace tarnwick::backend
