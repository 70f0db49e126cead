#pragma once

#include "TarnwickApp/TimeLimits/TimeLimitsState.h"
#include "TarnwickInfrastructure/Store/TimeLimitsStoreEntity.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tarnwick {

// Where the time-limit document is kept: one row holding the whole state. Every operation may throw
// the store's error. Main thread only.
class TimeLimitRepository
{
public:
    virtual ~TimeLimitRepository() = default;

    // The stored row, or nothing when there is none yet.
    virtual std::optional<TimeLimitsStoreEntity> fetchEntity() = 0;
    // Writes the whole state into the one row, making it when there is none.
    virtual void save(const TimeLimitsState& state) = 0;
    // Keeps a stored document that cannot be read where the user can recover it, before anything
    // replaces it. Returns where it was kept; throws when it could not be kept.
    virtual QString setAside(const QByteArray& document) = 0;
};

} // namespace tarnwick
