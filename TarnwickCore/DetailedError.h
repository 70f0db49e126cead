#pragma once

#include <QByteArray>
#include <QString>
#include <exception>
#include <memory>
#include <optional>

namespace tarnwick {

// Base of every error this program throws. C++ has no runtime type names to show, so each error type
// names itself, and may carry an error domain and code like the host's error objects do.
class AppError : public std::exception
{
public:
    virtual QString typeName() const = 0;
    virtual QString errorDomain() const { return typeName(); }
    virtual int errorCode() const { return 0; }
    // The error's own textual description.
    virtual QString description() const = 0;
    const char* what() const noexcept override;

private:
    mutable QByteArray m_what;
};

// The interface of every user-facing error.
class NewAppDetailedError : public AppError
{
public:
    virtual QString id() const = 0;
    virtual QString domain() const = 0;
    virtual QString title() const;
    virtual QString message() const = 0;
    virtual QString details() const = 0;
    virtual bool isFatal() const { return false; }
    virtual std::optional<QString> recoverySuggestion() const { return std::nullopt; }
    QString description() const override { return message(); }
};

using DetailedErrorPtr = std::shared_ptr<const NewAppDetailedError>;

// A failure of the URL-loading layer, with its numeric code (the host's URL error codes).
class UrlLoadingError : public AppError
{
public:
    enum Code : int
    {
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        dnsLookupFailed = -1006,
        httpTooManyRedirects = -1007,
        resourceUnavailable = -1008,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        userCancelledAuthentication = -1012,
        userAuthenticationRequired = -1013,
        secureConnectionFailed = -1200,
        internationalRoamingOff = -1018,
        dataNotAllowed = -1020,
        unknown = -1,
    };

    UrlLoadingError(int code, QString text = {})
        : m_code(code)
        , m_text(std::move(text))
    { }
    int code() const { return m_code; }
    QString typeName() const override { return QStringLiteral("URLError"); }
    QString errorDomain() const override { return QStringLiteral("NSURLErrorDomain"); }
    int errorCode() const override { return m_code; }
    QString description() const override;

private:
    int m_code;
    QString m_text;
};

// A task that was cancelled before it finished.
class CancellationError : public AppError
{
public:
    QString typeName() const override { return QStringLiteral("CancellationError"); }
    QString description() const override { return QStringLiteral("The operation was cancelled."); }
};

// The detailed form of an error that has none of its own.
class UnexpectedError final : public NewAppDetailedError
{
public:
    explicit UnexpectedError(const std::exception_ptr& error);
    UnexpectedError(QString typeName, QString errorDomain, int code, QString description);

    QString typeName() const override { return QStringLiteral("UnexpectedError"); }
    QString id() const override { return QStringLiteral("unexpected_") + m_sourceType; }
    QString domain() const override { return QStringLiteral("Unexpected"); }
    QString message() const override;
    QString details() const override { return m_details; }

private:
    QString m_sourceType;
    QString m_details;
};

// Turns any error into a detailed one: itself, a NetworkError, or an UnexpectedError.
DetailedErrorPtr asAppDetailedError(const std::exception_ptr& error);
// True when the error means the operation was cancelled. Callers test this before converting.
bool isCancellationError(const std::exception_ptr& error);
// The textual description of any error.
QString describeError(const std::exception_ptr& error);
// The unqualified name of a C++ type as the compiler knows it (for errors that name no type).
QString unqualifiedTypeName(const std::type_info& type);

} // namespace tarnwick
