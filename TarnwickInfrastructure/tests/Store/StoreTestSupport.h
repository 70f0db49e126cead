/*
 * Shared helpers that open the application's store, touch its file directly and turn expected
 * errors into values. storeFactory and openStore go through the model and its migrations;
 * rawScalar and rawExec go around them with a connection that lasts for one call, so tests can
 * shape a store between two opens.
 */
#pragma once

#include "TarnwickCore/CoreErrors.h"
#include "TarnwickInfrastructure/Store/StoreConnection.h"
#include "TarnwickInfrastructure/Store/StoreContainer.h"
#include "TarnwickInfrastructure/Store/StoreContainerFactory.h"
#include "TestSupport/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tarnwick::test {

// Migration is switched on, so opening an older file through this factory upgrades it.
inline StoreContainerFactory storeFactory(const QString& directory, bool inMemory = false)
{
    return StoreContainerFactory(
        QStringLiteral("Tarnwick_Mac"), QStringLiteral("tarnwick_mac_data"), directory, true, inMemory);
}

// The factory returns a more general pointer; the cast gives null if it is not a StoreContainer.
inline std::shared_ptr<StoreContainer> openStore(StoreContainerFactory& factory)
{
    return std::dynamic_pointer_cast<StoreContainer>(factory.makeContainer());
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Returns nothing because ASSERT_TRUE needs a void function. Its failure leaves this helper, not
// the calling test.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Raw access that bypasses the model, to shape or inspect a store file.
inline QVariant rawScalar(const QString& path, const QString& sql)
{
    StoreConnection connection(path);
    return connection.scalar(sql);
}

inline void rawExec(const QString& path, const QString& sql)
{
    StoreConnection connection(path);
    connection.exec(sql);
}

// Gives the kind of the error the call must throw. If it returns normally, a failure is recorded
// and unknown comes back; other exception types pass through.
inline PersistenceError::Kind persistenceKind(const std::function<void()>& call)
{
    try {
        call();
    } catch (const PersistenceError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "expected a PersistenceError";
    return PersistenceError::Kind::unknown;
}

} // namespace tarnwick::test
