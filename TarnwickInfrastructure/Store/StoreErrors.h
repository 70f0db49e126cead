#pragma once

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/DetailedError.h"

#include <QSqlError>
#include <QString>
#include <exception>
#include <optional>

namespace tarnwick {

// A failure reported by the SQLite database under the local stores.
class SqlError final : public AppError
{
public:
    explicit SqlError(const QSqlError& error);
    explicit SqlError(QString text, int code = 0);

    QString typeName() const override { return QStringLiteral("SqlError"); }
    QString errorDomain() const override { return QStringLiteral("SQLite"); }
    int errorCode() const override { return m_code; }
    QString description() const override { return m_text; }

private:
    QString m_text;
    int m_code = 0;
};

// A database that opens but is not a store this build can use: another program's file, a store
// written by a newer version, or one whose tables do not match the model.
class StoreFormatError final : public AppError
{
public:
    explicit StoreFormatError(QString text)
        : m_text(std::move(text))
    { }

    QString typeName() const override { return QStringLiteral("StoreFormatError"); }
    QString description() const override { return m_text; }

private:
    QString m_text;
};

// A file or folder of a store could not be created, copied, moved or removed.
class FileSystemError final : public AppError
{
public:
    // `fileName` is the file's name only: full paths carry the user's name. `code` is the system's
    // errno value when one is known.
    FileSystemError(QString action, QString fileName, QString reason = {}, int code = 0);

    QString typeName() const override { return QStringLiteral("FileSystemError"); }
    QString errorDomain() const override { return QStringLiteral("FileSystem"); }
    int errorCode() const override { return m_code; }
    QString description() const override { return m_text; }

private:
    QString m_text;
    int m_code = 0;
};

// Whether `error` says the store's disk or folder takes no writes now (a full disk, a read-only
// folder or file system, rights taken away), as opposed to a damaged or foreign store.
std::optional<StoreWriteProblem> storeWriteProblemOf(const std::exception_ptr& error);

} // namespace tarnwick
