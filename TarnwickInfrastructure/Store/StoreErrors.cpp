#include "TarnwickInfrastructure/Store/StoreErrors.h"

#include <cerrno>

namespace tarnwick {

SqlError::SqlError(const QSqlError& error)
    : m_text(error.text().trimmed())
    , m_code(error.nativeErrorCode().toInt())
{
    if (m_text.isEmpty())
        m_text = QStringLiteral("Unknown database error");
}

SqlError::SqlError(QString text, int code)
    : m_text(std::move(text))
    , m_code(code)
{ }

FileSystemError::FileSystemError(QString action, QString fileName, QString reason, int code)
    : m_code(code)
{
    m_text = action + QStringLiteral(" \"") + fileName + u'"';
    if (!reason.isEmpty())
        m_text += QStringLiteral(": ") + reason;
}

std::optional<StoreWriteProblem> storeWriteProblemOf(const std::exception_ptr& error)
{
    // SQLite's primary result codes; the driver may hand over extended ones.
    constexpr int sqliteReadOnly = 8;
    constexpr int sqliteFull = 13;
    // A store file that is there but cannot be opened for writing, or whose log cannot be made.
    constexpr int sqliteCantOpen = 14;
    // The shared-memory file beside a write-ahead log could not grow: there is no room for it.
    constexpr int sqliteShmSize = 10 | (19 << 8);
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const PersistenceError& e) {
        if (e.writeProblem())
            return e.writeProblem();
        return storeWriteProblemOf(e.underlyingError());
    } catch (const SqlError& e) {
        if (e.errorCode() == sqliteShmSize)
            return StoreWriteProblem::diskFull;
        switch (e.errorCode() & 0xff) {
        case sqliteFull:
            return StoreWriteProblem::diskFull;
        case sqliteReadOnly:
        case sqliteCantOpen:
            return StoreWriteProblem::readOnly;
        }
    } catch (const FileSystemError& e) {
        switch (e.errorCode()) {
        case ENOSPC:
        case EDQUOT:
            return StoreWriteProblem::diskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return StoreWriteProblem::readOnly;
        }
    } catch (...) {
        // Anything else is about the store itself, not about writing.
    }
    return std::nullopt;
}

} // namespace tarnwick
