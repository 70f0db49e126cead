#pragma once

#include "TarnwickCore/SessionHistoryRecord.h"

#include <QCoroTask>

namespace tarnwick {

// The account's session history on the backend.
class SessionHistoryRepository
{
public:
    virtual ~SessionHistoryRepository() = default;

    // Inserts the row, or replaces the row with the same sessionId. Failures reach the caller.
    virtual QCoro::Task<void> upsertSession(SessionHistoryRecord record) = 0;
};

} // namespace tarnwick
