#pragma once

#include "BackendClient/BackendClient.h"

#include <QCoreApplication>
#include <QThread>
#include <QUuid>
#include <memory>

namespace tarnwick {

// Base of every backend repository: the shared backend client and the signed-in user's id. Confined
// to the main thread; build one with makeSupabaseRepository so its teardown stays there too.
class SupabaseRepository
{
public:
    explicit SupabaseRepository(std::shared_ptr<backend::BackendClient> supabase);
    virtual ~SupabaseRepository();

    SupabaseRepository(const SupabaseRepository&) = delete;
    SupabaseRepository& operator=(const SupabaseRepository&) = delete;

    // The user of the client's stored session, with no request and no look at its expiry. Throws
    // AuthError::unauthenticated when nobody is signed in.
    QUuid currentUserId() const;

protected:
    backend::BackendClient& supabase() const { return *m_supabase; }

private:
    // Shared: a request awaited in one of this repository's coroutines needs the client until it
    // settles, and a repository may be released (on any thread) before that.
    std::shared_ptr<backend::BackendClient> m_supabase;
};

// A repository whose last reference may be dropped on any thread: away from the main thread, its
// teardown is handed to the main thread and runs there later.
template <typename T, typename... Args> std::shared_ptr<T> makeSupabaseRepository(Args&&... args)
{
    return std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T* repository) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread()) {
            delete repository;
            return;
        }
        QMetaObject::invokeMethod(
            app, [repository] { delete repository; }, Qt::QueuedConnection);
    });
}

} // namespace tarnwick
