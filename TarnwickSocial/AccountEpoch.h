#pragma once

#include "TarnwickAuth/AuthStateObserver.h"
#include "TarnwickCore/DetailedError.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tarnwick {

class AccountEpoch;

// Taken before an await: afterwards it tells whether the service that took it still lives and still
// holds the same account. Cheap to copy.
class AccountTicket
{
public:
    bool ownerAlive() const { return !m_owner.isNull(); }
    bool isCurrent() const;
    // Throws CancellationError unless current.
    void require() const;

private:
    friend class AccountEpoch;
    AccountTicket(QObject* owner, const AccountEpoch* epoch, quint64 value)
        : m_owner(owner)
        , m_epoch(epoch)
        , m_value(value)
    { }

    QPointer<QObject> m_owner;
    const AccountEpoch* m_epoch; // a member of the owner: read only while the owner lives
    quint64 m_value;
};

// What a social service holds belongs to the signed-in account. A reset moves the epoch on, so an
// answer that arrives afterwards, or after the service is gone, is told apart and dropped with
// CancellationError.
class AccountEpoch
{
public:
    explicit AccountEpoch(QObject& owner)
        : m_owner(owner)
    { }

    AccountTicket ticket() const { return AccountTicket(&m_owner, this, m_value); }
    void advance() { ++m_value; }

private:
    friend class AccountTicket;
    QObject& m_owner;
    quint64 m_value = 0;
};

// A service whose contents belong to the signed-in account: a sign-in or sign-out resets it.
class ResetsOnAccountChange : public AuthStateObserver
{
public:
    // Empties the service and moves its epoch on.
    virtual void reset() = 0;

    QCoro::Task<> didSignIn(QUuid userId) final;
    QCoro::Task<> didSignOut() final;
};

// The answer of `task` when it still belongs to the account of `ticket`; CancellationError otherwise.
// A failure of the task itself comes through as it is.
template <typename T> QCoro::Task<T> forAccount(AccountTicket ticket, QCoro::Task<T> task)
{
    if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        ticket.require();
    } else {
        T value = co_await std::move(task);
        ticket.require();
        co_return value;
    }
}

// The value kept under `key`, or nothing.
template <typename Key, typename T> std::optional<T> cachedIn(const QHash<Key, T>& cache, const Key& key)
{
    const auto it = cache.constFind(key);
    if (it == cache.cend())
        return std::nullopt;
    return *it;
}

// A value the service keeps per account: the cached one when there is one, otherwise what `fetch()`
// answers for the account of `ticket`, handed to `store` before it is returned.
template <typename T, typename Fetch, typename Store>
QCoro::Task<T> cachedOrFetched(std::optional<T> cached, AccountTicket ticket, Fetch fetch, Store store)
{
    if (cached)
        co_return std::move(*cached);
    T value = co_await forAccount(ticket, fetch());
    store(value);
    co_return value;
}

// Ends a load that ran with the service's loading flag raised, unless it came through for the current
// account: throws CancellationError when the service is gone (touching nothing) or the account changed
// (lowering the flag); for a failure, `keep(failure)` runs, the flag is lowered and the failure
// rethrown. After a success the flag stays up for the caller to lower once it has stored the answer.
template <typename Lower, typename Keep>
void settleLoad(const AccountTicket& ticket, const std::exception_ptr& failure, Lower lower, Keep keep)
{
    if (!ticket.ownerAlive())
        throw CancellationError();
    if (!ticket.isCurrent()) {
        lower();
        throw CancellationError();
    }
    if (failure) {
        keep(failure);
        lower();
        std::rethrow_exception(failure);
    }
}

} // namespace tarnwick
