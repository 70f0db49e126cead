#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <optional>

namespace tarnwick::backend {

// Where the authentication client keeps its session between runs. The stored bytes hold tokens.
class SessionStore
{
public:
    virtual ~SessionStore() = default;
    // The stored bytes, or nothing when none are stored. Fails with SessionStoreError.
    virtual QCoro::Task<std::optional<QByteArray>> load() = 0;
    virtual QCoro::Task<> save(QByteArray bytes) = 0;
    virtual QCoro::Task<> remove() = 0;
};

// The store could not be reached or refused the operation. The text never holds the stored bytes.
class SessionStoreError final : public AppError
{
public:
    explicit SessionStoreError(QString text)
        : m_text(std::move(text))
    { }
    QString typeName() const override { return QStringLiteral("SessionStoreError"); }
    QString description() const override { return m_text; }

private:
    QString m_text;
};

// Keeps the session for the life of the process only.
class MemorySessionStore final : public SessionStore
{
public:
    QCoro::Task<std::optional<QByteArray>> load() override;
    QCoro::Task<> save(QByteArray bytes) override;
    QCoro::Task<> remove() override;

private:
    std::optional<QByteArray> m_bytes;
};

} // namespace tarnwick::backend
