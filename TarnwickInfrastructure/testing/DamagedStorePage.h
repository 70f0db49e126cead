#pragma once

#include <QString>

namespace tarnwick::test {

// Overwrites one leaf page half-way through `table` of the closed SQLite file at `storePath` with
// garbage, as a failing disk would: a scan of the table in row order reads the rows before it and
// then fails. Returns false (with a test failure) when the table has too few leaf pages for that.
bool damageTablePage(const QString& storePath, const QString& table);

} // namespace tarnwick::test
