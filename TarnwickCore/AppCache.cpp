/*
 * Holds the parts of the cache that need no template: JSON helpers for stored payloads, removal of
 * entries, the freshness test and the queuing of background refreshes. The templates in the header
 * call these around each read and write. Removal covers both memory and storage, since an entry
 * left in storage would be loaded into memory again by the next stored read.
 */
#include "TarnwickCore/AppCache.h"

#include "TarnwickCore/Json.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimeZone>

namespace tarnwick {

namespace cache_json_detail {

namespace {
const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}
} // namespace

void failDecoding(const QJsonValue& value)
{
    throw AppDecodingError::invalidProperty(
        QStringLiteral("CacheRecord"), QStringLiteral("payload"), jsonText(value));
}

double secondsSinceReferenceDate(const QDateTime& time)
{
    // Half past one second after the reference date gives 1.5; earlier times give negative
    // numbers.
    return double(referenceDate().msecsTo(time)) / 1000.0;
}

std::optional<QDateTime> dateFromReferenceSeconds(double seconds)
{
    return dateFromSecondsSince(referenceDate().toMSecsSinceEpoch(), seconds);
}

QByteArray compactText(const QJsonValue& value)
{
    // QJsonDocument writes only objects and arrays: write a one-element array and drop its brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray { value }).toJson(QJsonDocument::Compact);
    // For true the wrapped text is "[true]", 6 bytes, and the 4 bytes from index 1 are "true".
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue parseValue(const QByteArray& bytes)
{
    std::optional<QJsonValue> value = parseJsonValue(bytes);
    if (!value)
        throw AppDecodingError::invalidProperty(
            QStringLiteral("CacheRecord"), QStringLiteral("payload"), QString::fromUtf8(bytes.left(200)));
    return *value;
}

} // namespace cache_json_detail

AppCache::AppCache(CacheStorage& storage, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_state(std::make_shared<State>(storage, clock))
{
    // Lets a background refresh, which holds only the state, emit valueRefreshed on this object.
    m_state->owner = this;
}

// Releases the state; fetches still suspended then find their weak pointers expired and store
// nothing.
AppCache::~AppCache() = default;

void AppCache::clearUserScope()
{
    m_state->memory.erase(CacheScope::user);
    m_state->storage.removeAll(CacheScope::user);
}

bool AppCache::isRevalidating(const QString& name, CacheScope scope) const
{
    return m_state->revalidating.contains(revalidationKey(name, scope));
}

void AppCache::invalidate(const QString& name, CacheScope scope)
{
    const auto scoped = m_state->memory.find(scope);
    if (scoped != m_state->memory.end())
        scoped->second.remove(name);
    m_state->storage.remove(name, scope);
}

bool AppCache::isFresh(const State& state, double ttl, const QDateTime& storedAt)
{
    // With a lifetime of 60 seconds an entry aged 59.9 is fresh and one aged exactly 60 is not. A
    // storedAt ahead of the clock gives a negative age, which is fresh for any lifetime of 0 or
    // more.
    const double age = double(storedAt.msecsTo(state.clock.now())) / 1000.0;
    return ttl > age;
}

QString AppCache::revalidationKey(const QString& name, CacheScope scope)
{
    // The scope is part of the key, so one name can refresh in two scopes at once.
    return toString(scope) + QLatin1Char('/') + name;
}

void AppCache::startSeparately(std::function<void()> start)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        // Without an application object there is nothing to queue on, so the work starts inside
        // the caller.
        start();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(start), Qt::QueuedConnection);
}

} // namespace tarnwick
