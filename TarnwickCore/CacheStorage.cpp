/*
 * Gives cache scopes their text form, checks stored times and prints diagnostics. The parser
 * compares toString of each listed scope, so a new scope needs an entry in both the list and the
 * switch before its text can be read back.
 */
#include "TarnwickCore/CacheStorage.h"

#include <cstdio>

namespace tarnwick {

QString toString(CacheScope scope)
{
    switch (scope) {
    case CacheScope::shared:
        return QStringLiteral("shared");
    case CacheScope::user:
        return QStringLiteral("user");
    }
    return {};
}

std::optional<CacheScope> cacheScopeFromString(const QString& raw)
{
    for (CacheScope scope : allCacheScopes()) {
        if (raw == toString(scope))
            return scope;
    }
    return std::nullopt;
}

const std::vector<CacheScope>& allCacheScopes()
{
    static const std::vector<CacheScope> scopes { CacheScope::shared, CacheScope::user };
    return scopes;
}

bool isUsableCacheTime(const QDateTime& time)
{
    static const QDateTime first = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    static const QDateTime last(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    // Both limits are inclusive, so the epoch itself is usable.
    return time.isValid() && time >= first && time <= last;
}

void writeCacheDiagnostic(const QString& text)
{
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    // Flushing gets the line out at once even when standard output is buffered.
    std::fflush(stdout);
}

} // namespace tarnwick
