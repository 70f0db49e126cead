#pragma once

#include "TarnwickApp/Sessions/LockSession.h"

#include <QCoroTask>
#include <QObject>

namespace tarnwick {

// Uploads sessions to the backend's session history.
class SessionHistorySyncing : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~SessionHistorySyncing() override = default;

    // Queues the upload and returns at once.
    virtual void sync(const LockSession& session) = 0;
    // Uploads every session not yet synchronised.
    virtual QCoro::Task<> syncPending() = 0;

Q_SIGNALS:
    // The backend holds this record of the session now.
    void synced(const tarnwick::LockSession& session);
};

} // namespace tarnwick
