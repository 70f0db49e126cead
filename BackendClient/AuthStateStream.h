#pragma once

#include "BackendClient/AuthStateChange.h"

#include <QCoroTask>
#include <QObject>
#include <deque>
#include <functional>
#include <optional>

namespace tarnwick::backend {

// One reader's view of the authentication state events: it begins with the initial session and then
// gives every later change in order, each once. Changes that arrive while the reader is busy wait in
// the queue. Made by AuthApi::stateChanges.
class AuthStateStream : public QObject
{
    Q_OBJECT

public:
    using InitialSession = std::function<QCoro::Task<std::optional<AuthSession>>()>;

    explicit AuthStateStream(InitialSession initial, QObject* parent = nullptr);

    // The next change, or nothing once the stream has ended.
    QCoro::Task<std::optional<AuthStateChange>> next();

    void push(AuthStateChange change);
    // Ends the stream; changes already queued are still given.
    void close();
    bool isClosed() const { return m_closed; }

Q_SIGNALS:
    void arrived();

private:
    InitialSession m_initial;
    bool m_initialDelivered = false;
    bool m_closed = false;
    std::deque<AuthStateChange> m_queue;
};

} // namespace tarnwick::backend
