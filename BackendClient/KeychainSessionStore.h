#pragma once

#include "BackendClient/SessionStore.h"

namespace tarnwick::backend {

// Keeps the session in the desktop's secret store (the Secret Service on Linux). Never falls back to a
// plain file: when no secret store runs, every operation fails and the client keeps the session in memory.
class KeychainSessionStore final : public SessionStore
{
public:
    explicit KeychainSessionStore(
        QString service = QStringLiteral("Tarnwick"), QString key = QStringLiteral("backend-session"));

    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<> save(QByteArray bytes) override;
    QCoro::Task<> remove() override;

private:
    QString m_service;
    QString m_key;
};

} // namespace tarnwick::backend
