#pragma once

#include "TarnwickCore/CacheStorage.h"
#include "TarnwickCore/Clock.h"
#include "TarnwickCore/CoreErrors.h"
#include "TarnwickCore/DetailedError.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QSet>
#include <QString>
#include <any>
#include <cmath>
#include <concepts>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tarnwick {

// How AppCache answers a request for a value.
class CachePolicy
{
public:
    enum class Kind
    {
        cacheFirst,
        networkFirst,
        staleWhileRevalidate
    };

    // Answers from the cache while the entry is younger than `ttl` seconds; without a lifetime an
    // entry never goes stale.
    static CachePolicy cacheFirst(std::optional<double> ttl = std::nullopt)
    {
        return { Kind::cacheFirst, ttl };
    }
    // Fetches first; the cache answers only when the fetch fails.
    static CachePolicy networkFirst() { return { Kind::networkFirst, std::nullopt }; }
    // Answers from the cache at any age and refreshes the entry in the background.
    static CachePolicy staleWhileRevalidate() { return { Kind::staleWhileRevalidate, std::nullopt }; }

    Kind kind() const { return m_kind; }
    std::optional<double> ttl() const { return m_ttl; }

    bool operator==(const CachePolicy&) const = default;

private:
    CachePolicy(Kind kind, std::optional<double> ttl)
        : m_kind(kind)
        , m_ttl(ttl)
    { }
    Kind m_kind;
    std::optional<double> m_ttl;
};

// A value found in the cache and when it was stored.
template <typename T> struct CacheHit
{
    T value;
    QDateTime storedAt;
};

// A value that has no JSON form (a non-finite number, a value its own coding refuses).
class CacheEncodingError final : public AppError
{
public:
    explicit CacheEncodingError(QString reason)
        : m_reason(std::move(reason))
    { }
    QString typeName() const override { return QStringLiteral("EncodingError"); }
    QString description() const override
    {
        return QStringLiteral("The value could not be encoded as JSON: ") + m_reason;
    }

private:
    QString m_reason;
};

// The JSON form of values kept in the cache storage. Specialised for the value types the cache
// holds; a record type joins by offering `QJsonObject toJson() const` and
// `static T fromJson(const QJsonObject&)`. Decoding failures raise AppDecodingError.
template <typename T> struct CacheJson;

namespace cache_json_detail {
// Raises AppDecodingError for a stored value that is not of the expected JSON form.
[[noreturn]] void failDecoding(const QJsonValue& value);
// Seconds since 2001-01-01 00:00:00 UTC, the reference time of stored points in time.
double secondsSinceReferenceDate(const QDateTime& time);
// Nothing for seconds outside the years 1 to 9999.
std::optional<QDateTime> dateFromReferenceSeconds(double seconds);
// Compact JSON text of any value, a top-level scalar included.
QByteArray compactText(const QJsonValue& value);
// Parses JSON text whose top level may be any value; raises AppDecodingError when it is not JSON.
QJsonValue parseValue(const QByteArray& bytes);
} // namespace cache_json_detail

template <> struct CacheJson<bool>
{
    static QJsonValue toJson(bool value) { return value; }
    static bool fromJson(const QJsonValue& json)
    {
        if (!json.isBool())
            cache_json_detail::failDecoding(json);
        return json.toBool();
    }
};

template <> struct CacheJson<QString>
{
    static QJsonValue toJson(const QString& value) { return value; }
    static QString fromJson(const QJsonValue& json)
    {
        if (!json.isString())
            cache_json_detail::failDecoding(json);
        return json.toString();
    }
};

template <> struct CacheJson<double>
{
    static QJsonValue toJson(double value)
    {
        if (!std::isfinite(value))
            throw CacheEncodingError(QStringLiteral("a number that is not finite"));
        return value;
    }
    static double fromJson(const QJsonValue& json)
    {
        if (!json.isDouble())
            cache_json_detail::failDecoding(json);
        return json.toDouble();
    }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct CacheJson<T>
{
    static QJsonValue toJson(T value)
    {
        if (!std::in_range<qint64>(value))
            throw CacheEncodingError(QStringLiteral("an integer out of range"));
        return QJsonValue(qint64(value));
    }
    static T fromJson(const QJsonValue& json)
    {
        const double number = json.toDouble();
        if (!json.isDouble() || number != std::trunc(number))
            cache_json_detail::failDecoding(json);
        const qint64 integer = json.toInteger();
        if (!std::in_range<T>(integer) || double(integer) != number)
            cache_json_detail::failDecoding(json);
        return T(integer);
    }
};

template <> struct CacheJson<QByteArray>
{
    static QJsonValue toJson(const QByteArray& value) { return QString::fromLatin1(value.toBase64()); }
    static QByteArray fromJson(const QJsonValue& json)
    {
        if (!json.isString())
            cache_json_detail::failDecoding(json);
        auto decoded = QByteArray::fromBase64Encoding(
            json.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            cache_json_detail::failDecoding(json);
        return *decoded;
    }
};

template <> struct CacheJson<QDateTime>
{
    static QJsonValue toJson(const QDateTime& value)
    {
        if (!value.isValid())
            throw CacheEncodingError(QStringLiteral("an invalid point in time"));
        return cache_json_detail::secondsSinceReferenceDate(value);
    }
    static QDateTime fromJson(const QJsonValue& json)
    {
        const std::optional<QDateTime> date
            = json.isDouble() ? cache_json_detail::dateFromReferenceSeconds(json.toDouble()) : std::nullopt;
        if (!date)
            cache_json_detail::failDecoding(json);
        return *date;
    }
};

template <> struct CacheJson<QJsonObject>
{
    static QJsonValue toJson(const QJsonObject& value) { return value; }
    static QJsonObject fromJson(const QJsonValue& json)
    {
        if (!json.isObject())
            cache_json_detail::failDecoding(json);
        return json.toObject();
    }
};

template <> struct CacheJson<QJsonArray>
{
    static QJsonValue toJson(const QJsonArray& value) { return value; }
    static QJsonArray fromJson(const QJsonValue& json)
    {
        if (!json.isArray())
            cache_json_detail::failDecoding(json);
        return json.toArray();
    }
};

template <typename T>
concept CacheCodable = requires(const T& value, const QJsonValue& json)
{
    {
        CacheJson<T>::toJson(value)
        } -> std::convertible_to<QJsonValue>;
    {
        CacheJson<T>::fromJson(json)
        } -> std::convertible_to<T>;
};

template <typename T>
concept CacheRecordType = requires(const T& value, const QJsonObject& object)
{
    {
        value.toJson()
        } -> std::convertible_to<QJsonObject>;
    {
        T::fromJson(object)
        } -> std::convertible_to<T>;
};

template <CacheRecordType T> struct CacheJson<T>
{
    static QJsonValue toJson(const T& value) { return value.toJson(); }
    static T fromJson(const QJsonValue& json)
    {
        if (!json.isObject())
            cache_json_detail::failDecoding(json);
        return T::fromJson(json.toObject());
    }
};

template <CacheCodable T> struct CacheJson<std::vector<T>>
{
    static QJsonValue toJson(const std::vector<T>& values)
    {
        QJsonArray array;
        for (const T& value : values)
            array.append(CacheJson<T>::toJson(value));
        return array;
    }
    static std::vector<T> fromJson(const QJsonValue& json)
    {
        if (!json.isArray())
            cache_json_detail::failDecoding(json);
        std::vector<T> values;
        for (const QJsonValue& element : json.toArray())
            values.push_back(CacheJson<T>::fromJson(element));
        return values;
    }
};

template <CacheCodable T> QByteArray encodeCacheValue(const T& value)
{
    return cache_json_detail::compactText(CacheJson<T>::toJson(value));
}

template <CacheCodable T> T decodeCacheValue(const QByteArray& bytes)
{
    return CacheJson<T>::fromJson(cache_json_detail::parseValue(bytes));
}

// The application's cache of backend values: decoded values in memory in front of a CacheStorage
// that keeps JSON records across launches. Main thread only. Fetches in the foreground are not
// shared between callers; only background refreshes are de-duplicated, one per key name and scope.
class AppCache final : public QObject
{
    Q_OBJECT

public:
    template <typename T> using Fetch = std::function<QCoro::Task<T>()>;

    AppCache(CacheStorage& storage, const Clock& clock, QObject* parent = nullptr);
    ~AppCache() override;
    AppCache(const AppCache&) = delete;
    AppCache& operator=(const AppCache&) = delete;

    // The policy over the memory map alone; nothing reaches the storage.
    template <typename T>
    QCoro::Task<T> value(CacheKey<T> key, CachePolicy policy, std::type_identity_t<Fetch<T>> fetch)
    {
        return resolve<T>(
            m_state, std::move(key), policy,
            [](State& state, const CacheKey<T>& k) { return readFromMemory<T>(state, k); },
            [](State& state, const CacheKey<T>& k, const T& v) { writeToMemory<T>(state, v, k); },
            std::move(fetch));
    }

    // The policy over the memory map in front of the storage.
    template <CacheCodable T>
    QCoro::Task<T> storedValue(CacheKey<T> key, CachePolicy policy, std::type_identity_t<Fetch<T>> fetch)
    {
        return resolve<T>(
            m_state, std::move(key), policy,
            [](State& state, const CacheKey<T>& k) { return readFromMemoryOrStorage<T>(state, k); },
            [](State& state, const CacheKey<T>& k, const T& v) {
                writeToMemory<T>(state, v, k);
                writeToStorage<T>(state, v, k);
            },
            std::move(fetch));
    }

    // Reads and decodes the storage's record; the memory map is neither read nor changed.
    template <CacheCodable T> std::optional<CacheHit<T>> readFromStorage(const CacheKey<T>& key)
    {
        return readFromStorage<T>(*m_state, key);
    }

    // Writes the value to the storage stamped with the clock; the memory map is not changed.
    template <CacheCodable T> void writeToStorage(const T& value, const CacheKey<T>& key)
    {
        writeToStorage<T>(*m_state, value, key);
    }

    template <typename T> void invalidate(const CacheKey<T>& key) { invalidate(key.name, key.scope); }

    // Drops every user-scope entry from memory and from the storage; shared entries stay.
    void clearUserScope();

    // Whether a background refresh of this name and scope is in flight.
    bool isRevalidating(const QString& name, CacheScope scope) const;

Q_SIGNALS:
    // A background refresh stored a new value, so whoever shows the stale one can read again.
    void valueRefreshed(const QString& name, tarnwick::CacheScope scope);

private:
    struct MemoryEntry
    {
        std::any value;
        QDateTime storedAt;
    };

    struct State
    {
        State(CacheStorage& storage, const Clock& clock)
            : storage(storage)
            , clock(clock)
        { }

        CacheStorage& storage;
        const Clock& clock;
        AppCache* owner = nullptr; // lives exactly as long as this state
        std::map<CacheScope, QHash<QString, MemoryEntry>> memory;
        QSet<QString> revalidating;
    };

    template <typename T> using Load = std::function<std::optional<CacheHit<T>>(State&, const CacheKey<T>&)>;
    template <typename T> using Store = std::function<void(State&, const CacheKey<T>&, const T&)>;

    void invalidate(const QString& name, CacheScope scope);
    static bool isFresh(const State& state, double ttl, const QDateTime& storedAt);
    static QString revalidationKey(const QString& name, CacheScope scope);
    // Queues `start` on the main thread's event loop, so a refresh never runs inside its caller.
    static void startSeparately(std::function<void()> start);

    template <typename T>
    static std::optional<CacheHit<T>> readFromMemory(State& state, const CacheKey<T>& key)
    {
        const auto scoped = state.memory.find(key.scope);
        if (scoped == state.memory.end())
            return std::nullopt;
        const auto entry = scoped->second.constFind(key.name);
        if (entry == scoped->second.constEnd())
            return std::nullopt;
        // A value of another type under the same name is a miss and stays in place.
        const T* value = std::any_cast<T>(&entry->value);
        if (!value)
            return std::nullopt;
        return CacheHit<T> { *value, entry->storedAt };
    }

    template <typename T> static void writeToMemory(State& state, const T& value, const CacheKey<T>& key)
    {
        state.memory[key.scope].insert(key.name, MemoryEntry { std::any(value), state.clock.now() });
    }

    template <CacheCodable T>
    static std::optional<CacheHit<T>> readFromStorage(State& state, const CacheKey<T>& key)
    {
        const std::optional<CacheRecord> record = state.storage.read(key.name, key.scope);
        if (!record)
            return std::nullopt;
        try {
            return CacheHit<T> { decodeCacheValue<T>(record->payload()), record->storedAt() };
        } catch (...) {
            writeCacheDiagnostic(describeError(std::current_exception()));
            return std::nullopt;
        }
    }

    template <CacheCodable T> static void writeToStorage(State& state, const T& value, const CacheKey<T>& key)
    {
        QByteArray payload;
        try {
            payload = encodeCacheValue<T>(value);
        } catch (...) {
            writeCacheDiagnostic(describeError(std::current_exception()));
            return;
        }
        state.storage.write(CacheRecord(std::move(payload), state.clock.now()), key.name, key.scope);
    }

    template <CacheCodable T>
    static std::optional<CacheHit<T>> readFromMemoryOrStorage(State& state, const CacheKey<T>& key)
    {
        if (auto hit = readFromMemory<T>(state, key))
            return hit;
        auto hit = readFromStorage<T>(state, key);
        if (!hit)
            return std::nullopt;
        // The record's own time, so a lifetime keeps counting from the write that made it.
        state.memory[key.scope].insert(key.name, MemoryEntry { std::any(hit->value), hit->storedAt });
        return hit;
    }

    // The policy engine. It holds the state weakly: a cache torn down while a fetch is suspended
    // still hands the fetched value to its caller, but stores nothing.
    template <typename T>
    static QCoro::Task<T> resolve(std::weak_ptr<State> weak, CacheKey<T> key, CachePolicy policy,
        Load<T> load, Store<T> store, Fetch<T> fetch)
    {
        const auto loadHit = [&]() -> std::optional<CacheHit<T>> {
            if (auto state = weak.lock())
                return load(*state, key);
            return std::nullopt;
        };
        const auto storeValue = [&](const T& value) {
            if (auto state = weak.lock())
                store(*state, key, value);
        };

        switch (policy.kind()) {
        case CachePolicy::Kind::cacheFirst: {
            if (auto hit = loadHit()) {
                if (!policy.ttl())
                    co_return std::move(hit->value);
                auto state = weak.lock();
                if (state && isFresh(*state, *policy.ttl(), hit->storedAt))
                    co_return std::move(hit->value);
            }
            T fetched = co_await fetch();
            storeValue(fetched);
            co_return fetched;
        }
        case CachePolicy::Kind::networkFirst: {
            std::optional<T> fetched;
            std::exception_ptr failure;
            try {
                fetched.emplace(co_await fetch());
            } catch (...) {
                failure = std::current_exception();
            }
            if (fetched) {
                storeValue(*fetched);
                co_return std::move(*fetched);
            }
            if (auto hit = loadHit())
                co_return std::move(hit->value);
            std::rethrow_exception(failure);
        }
        case CachePolicy::Kind::staleWhileRevalidate: {
            if (auto hit = loadHit()) {
                revalidateInBackground<T>(weak, key, store, fetch);
                co_return std::move(hit->value);
            }
            T fetched = co_await fetch();
            storeValue(fetched);
            co_return fetched;
        }
        }
        throw UnexpectedError(
            QStringLiteral("CachePolicy"), QString(), 0, QStringLiteral("Unknown cache policy"));
    }

    template <typename T>
    static void revalidateInBackground(const std::weak_ptr<State>& weak, const CacheKey<T>& key,
        const Store<T>& store, const Fetch<T>& fetch)
    {
        auto state = weak.lock();
        if (!state)
            return;
        const QString keyText = revalidationKey(key.name, key.scope);
        if (state->revalidating.contains(keyText))
            return;
        state->revalidating.insert(keyText);
        startSeparately([weak, key, store, fetch, keyText]() {
            [[maybe_unused]] auto task = refresh<T>(weak, key, store, fetch, keyText);
        });
    }

    // Runs on its own; dropping the returned task does not stop it.
    template <typename T>
    static QCoro::Task<> refresh(
        std::weak_ptr<State> weak, CacheKey<T> key, Store<T> store, Fetch<T> fetch, QString keyText)
    {
        if (weak.expired())
            co_return;
        try {
            T fetched = co_await fetch();
            if (auto state = weak.lock()) {
                store(*state, key, fetched);
                state->revalidating.remove(keyText);
                Q_EMIT state->owner->valueRefreshed(key.name, key.scope);
                co_return;
            }
        } catch (...) {
            writeCacheDiagnostic(describeError(std::current_exception()));
        }
        if (auto state = weak.lock())
            state->revalidating.remove(keyText);
    }

    // Shared so that a background refresh can tell, through a weak reference, whether the cache is gone.
    std::shared_ptr<State> m_state;
};

} // namespace tarnwick
