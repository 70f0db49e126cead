#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHashFunctions>
#include <QString>
#include <optional>
#include <vector>

namespace tarnwick {

// Every cache entry belongs to one scope; a name is unique only within its scope. Entries of the
// user scope belong to the signed-in account and are dropped together at sign-out.
enum class CacheScope
{
    shared,
    user
};

// "shared" or "user": the scope's text wherever a scope is written out.
QString toString(CacheScope scope);
// Exact, case-sensitive match of the raw value.
std::optional<CacheScope> cacheScopeFromString(const QString& raw);
const std::vector<CacheScope>& allCacheScopes();

inline size_t qHash(CacheScope scope, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(scope), seed);
}

// Names one cache entry. The type parameter is not stored: it binds the key to the type of the
// value kept under it, so every cache operation takes its value type from the key.
template <typename T> struct CacheKey
{
    using Value = T;

    QString name;
    CacheScope scope = CacheScope::shared;

    bool operator==(const CacheKey&) const = default;
};

// What a storage keeps for one entry: the value's JSON bytes, opaque to the storage, and when it
// was written.
class CacheRecord
{
public:
    CacheRecord(QByteArray payload, QDateTime storedAt)
        : m_payload(std::move(payload))
        , m_storedAt(std::move(storedAt))
    { }

    const QByteArray& payload() const { return m_payload; }
    const QDateTime& storedAt() const { return m_storedAt; }

    bool operator==(const CacheRecord&) const = default;

private:
    QByteArray m_payload;
    QDateTime m_storedAt;
};

// Whether a stored time can belong to a record: valid and between 1970 and the end of 9999. A time
// outside (a damaged row, a file dated by hand) reads as no record, not as a date ages away.
bool isUsableCacheTime(const QDateTime& time);

// A store of records addressed by name and scope. Main thread only; every operation is synchronous
// and none fails toward its caller: an implementation absorbs its own errors (at most one line via
// writeCacheDiagnostic), and a read that cannot produce a whole record gives none.
class CacheStorage
{
public:
    virtual ~CacheStorage() = default;

    virtual std::optional<CacheRecord> read(const QString& name, CacheScope scope) = 0;
    virtual void write(const CacheRecord& record, const QString& name, CacheScope scope) = 0;
    virtual void remove(const QString& name, CacheScope scope) = 0;
    virtual void removeAll(CacheScope scope) = 0;
};

// The cache layer's only diagnostic: the text and a line break on standard output.
void writeCacheDiagnostic(const QString& text);

} // namespace tarnwick
