#pragma once

#include "TarnwickCore/DetailedError.h"

#include <QString>
#include <exception>
#include <optional>

namespace tarnwick {

// A value received from outside cannot be turned into a domain value.
class AppDecodingError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        missingProperty,
        invalidProperty,
        stringParseFailed,
        uuidParseFailed,
        intParseFailed,
        urlParseFailed
    };

    static AppDecodingError missingProperty(QString model, QString property);
    static AppDecodingError invalidProperty(QString model, QString property, QString invalidValue);
    static AppDecodingError stringParseFailed(QString model, QString property, QString rawValue);
    static AppDecodingError uuidParseFailed(QString model, QString property, QString rawValue);
    static AppDecodingError intParseFailed(QString model, QString property, qint64 rawValue);
    static AppDecodingError urlParseFailed(QString model, QString property, QString rawValue);

    Kind kind() const { return m_kind; }
    const QString& model() const { return m_model; }
    const QString& propertyName() const { return m_property; }
    const QString& value() const { return m_value; }

    QString typeName() const override { return QStringLiteral("AppDecodingError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Decoding"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    AppDecodingError(Kind kind, QString model, QString property, QString value);
    Kind m_kind;
    QString m_model;
    QString m_property;
    QString m_value;
};

// A request failed at the network level.
class NetworkError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        requestFailed,
        offline,
        timedOut
    };

    static NetworkError requestFailed(int code) { return NetworkError(Kind::requestFailed, code); }
    static NetworkError offline() { return NetworkError(Kind::offline, 0); }
    static NetworkError timedOut() { return NetworkError(Kind::timedOut, 0); }
    // The URL-loading code table: connection failures are offline, -1001 timed out, the rest failed.
    static NetworkError fromUrlErrorCode(int code);

    Kind kind() const { return m_kind; }
    int code() const { return m_code; }

    QString typeName() const override { return QStringLiteral("NetworkError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Network"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    NetworkError(Kind kind, int code)
        : m_kind(kind)
        , m_code(code)
    { }
    Kind m_kind;
    int m_code;
};

// Why the local store takes no changes for now. Either clears up on its own (space freed, rights
// given back), so the store keeps trying.
enum class StoreWriteProblem
{
    diskFull,
    readOnly,
};

// The local store cannot be loaded, read or written.
class PersistenceError final : public NewAppDetailedError
{
public:
    enum class Kind
    {
        saveFailed,
        storeLoadFailed,
        missingEntityProperty,
        invalidEntityProperty,
        unknown,
        recordNotFound,
        duplicateRecord,
        noContainerLoaded,
        missingDtoProperty,
        storeNotWritable,
    };

    static PersistenceError saveFailed(std::exception_ptr error);
    static PersistenceError storeLoadFailed(std::exception_ptr error, QString details);
    static PersistenceError missingEntityProperty(QString model, QString property);
    static PersistenceError invalidEntityProperty(QString model, QString property, QString invalidValue);
    static PersistenceError unknown(std::exception_ptr error);
    static PersistenceError recordNotFound(QString model, QString id, QString idName);
    static PersistenceError duplicateRecord(QString model, QString id);
    static PersistenceError noContainerLoaded(std::optional<QString> context = std::nullopt);
    static PersistenceError missingDtoProperty(QString dto, QString property);
    // A save refused because the store's disk or folder takes no writes; `error` is what failed.
    static PersistenceError storeNotWritable(StoreWriteProblem problem, std::exception_ptr error = {});

    Kind kind() const { return m_kind; }
    // Set for storeNotWritable only.
    std::optional<StoreWriteProblem> writeProblem() const { return m_writeProblem; }
    const std::exception_ptr& underlyingError() const { return m_error; }

    QString typeName() const override { return QStringLiteral("PersistenceError"); }
    QString id() const override;
    QString domain() const override { return QStringLiteral("Persistence"); }
    QString title() const override;
    QString message() const override;
    QString details() const override;
    std::optional<QString> recoverySuggestion() const override;

private:
    explicit PersistenceError(Kind kind)
        : m_kind(kind)
    { }
    Kind m_kind;
    std::exception_ptr m_error;
    QString m_model; // model or dto type name
    QString m_property; // property name
    QString m_value; // invalid value, record id, or store-load details
    QString m_idName;
    std::optional<QString> m_context;
    std::optional<StoreWriteProblem> m_writeProblem;
};

// The one line that tells the user why changes are not saved ("Changes can't be saved: the disk is
// full").
QString storeWriteProblemText(StoreWriteProblem problem);

} // namespace tarnwick
