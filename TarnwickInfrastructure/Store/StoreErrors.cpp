#include "TarnwickInfrastructure/Store/StoreErrors.h"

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

FileSystemError::FileSystemError(QString action, QString fileName, QString reason)
{
    m_text = action + QStringLiteral(" \"") + fileName + u'"';
    if (!reason.isEmpty())
        m_text += QStringLiteral(": ") + reason;
}

} // namespace tarnwick
