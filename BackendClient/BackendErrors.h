#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarnwick::backend {

// The REST interface's error record: a failed table read or write, or a failed remote procedure.
class PostgrestError final : public AppError
{
public:
    PostgrestError(std::optional<QString> code, QString message,
        std::optional<QString> details = std::nullopt, std::optional<QString> hint = std::nullopt,
        int httpStatus = 0);

    // The record from a failed reply's body, or nothing when the body is not one.
    static std::optional<PostgrestError> fromReply(int httpStatus, const QByteArray& body);

    const std::optional<QString>& code() const { return m_code; }
    const QString& message() const { return m_message; }
    const std::optional<QString>& details() const { return m_details; }
    const std::optional<QString>& hint() const { return m_hint; }
    int httpStatus() const { return m_httpStatus; }

    QString typeName() const override { return QStringLiteral("PostgrestError"); }
    QString errorDomain() const override { return QStringLiteral("PostgrestError"); }
    QString description() const override;

private:
    std::optional<QString> m_code;
    QString m_message;
    std::optional<QString> m_details;
    std::optional<QString> m_hint;
    int m_httpStatus;
};

// A reply with a failing HTTP status and no error record the client understands.
class HttpError final : public AppError
{
public:
    HttpError(int statusCode, QByteArray body)
        : m_statusCode(statusCode)
        , m_body(std::move(body))
    { }
    int statusCode() const { return m_statusCode; }
    const QByteArray& body() const { return m_body; }

    QString typeName() const override { return QStringLiteral("HTTPError"); }
    QString errorDomain() const override { return QStringLiteral("HTTPError"); }
    int errorCode() const override { return m_statusCode; }
    QString description() const override;

private:
    int m_statusCode;
    QByteArray m_body;
};

// A failed file-storage call, as the storage service describes it.
class StorageError final : public AppError
{
public:
    StorageError(
        std::optional<QString> statusCode, QString message, std::optional<QString> error = std::nullopt)
        : m_statusCode(std::move(statusCode))
        , m_message(std::move(message))
        , m_error(std::move(error))
    { }
    static std::optional<StorageError> fromReply(int httpStatus, const QByteArray& body);

    const std::optional<QString>& statusCode() const { return m_statusCode; }
    const QString& message() const { return m_message; }
    const std::optional<QString>& error() const { return m_error; }

    QString typeName() const override { return QStringLiteral("StorageError"); }
    QString errorDomain() const override { return QStringLiteral("StorageError"); }
    QString description() const override;

private:
    std::optional<QString> m_statusCode;
    QString m_message;
    std::optional<QString> m_error;
};

// An edge function answered with a failing HTTP status.
class FunctionsHttpError final : public AppError
{
public:
    FunctionsHttpError(int statusCode, QByteArray body)
        : m_statusCode(statusCode)
        , m_body(std::move(body))
    { }
    int statusCode() const { return m_statusCode; }
    const QByteArray& body() const { return m_body; }

    QString typeName() const override { return QStringLiteral("FunctionsHttpError"); }
    QString errorDomain() const override { return QStringLiteral("FunctionsError"); }
    int errorCode() const override { return m_statusCode; }
    QString description() const override;

private:
    int m_statusCode;
    QByteArray m_body;
};

// The edge-function relay could not reach the function.
class FunctionsRelayError final : public AppError
{
public:
    QString typeName() const override { return QStringLiteral("FunctionsRelayError"); }
    QString errorDomain() const override { return QStringLiteral("FunctionsError"); }
    QString description() const override
    {
        return QStringLiteral("Relay error communicating with the edge function.");
    }
};

// The authentication service refused a call; carries the HTTP status of its reply.
class AuthApiError final : public AppError
{
public:
    AuthApiError(int statusCode, std::optional<QString> code, QString message)
        : m_statusCode(statusCode)
        , m_code(std::move(code))
        , m_message(std::move(message))
    { }
    static AuthApiError fromReply(int httpStatus, const QByteArray& body);

    int statusCode() const { return m_statusCode; }
    const std::optional<QString>& code() const { return m_code; }
    const QString& message() const { return m_message; }

    QString typeName() const override { return QStringLiteral("AuthApiError"); }
    QString errorDomain() const override { return QStringLiteral("AuthApiError"); }
    int errorCode() const override { return m_statusCode; }
    QString description() const override { return m_message; }

private:
    int m_statusCode;
    std::optional<QString> m_code;
    QString m_message;
};

// The authentication client was asked for something that needs a session, and holds none.
class AuthSessionMissingError final : public AppError
{
public:
    QString typeName() const override { return QStringLiteral("AuthSessionMissingError"); }
    QString errorDomain() const override { return QStringLiteral("AuthSessionMissingError"); }
    QString description() const override { return QStringLiteral("Auth session missing."); }
};

} // namespace tarnwick::backend
