#include "TarnwickInfrastructure/testing/DamagedStorePage.h"

#include "TarnwickInfrastructure/Store/StoreConnection.h"

#include <QFile>
#include <gtest/gtest.h>

namespace tarnwick::test {

bool damageTablePage(const QString& storePath, const QString& table)
{
    qint64 pageSize = 0;
    std::vector<qint64> leaves;
    {
        StoreConnection connection(storePath);
        // Folds a write-ahead log into the file, so the page found is the one read later.
        connection.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        pageSize = connection.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        // dbstat lists a table's pages in the order a scan visits them.
        for (const QVariantList& row : connection.rows(
                 QStringLiteral(
                     "SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path"),
                 { table }, 1))
            leaves.push_back(row.at(0).toLongLong());
    }
    if (pageSize <= 0 || leaves.size() < 3) {
        ADD_FAILURE() << "the table " << table.toStdString() << " has only " << leaves.size()
                      << " leaf pages";
        return false;
    }
    QFile file(storePath);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((leaves.at(leaves.size() / 2) - 1) * pageSize)
        || file.write(QByteArray(pageSize, '\xff')) != pageSize) {
        ADD_FAILURE() << "could not damage the store file";
        return false;
    }
    return true;
}

} // namespace tarnwick::test
